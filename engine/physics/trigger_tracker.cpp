/*
 * Finds what changed between two steps by stamping each observed pair with the step's number.
 * BeginStep, Observe for the overlapping pairs, EndStep and Dispatch must run in that order; a
 * pair left with an old stamp becomes an exit. Enter and stay events hold only a key and look
 * their pair up again at delivery, because a callback may have removed it. Exits carry their own
 * references, as their pair is already erased. A collider that leaves between steps goes through
 * TakePairsOf and DeliverExits instead.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_state.h"

namespace engine::physics_detail {
namespace {

// The object or a parent is marked for destruction at the end of the frame.
bool Doomed(const GameObject* object) {
    // Climbs to the root, so a child counts as doomed as soon as any ancestor is marked; a null
    // object does not.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() && t->gameObject()->isPendingDestroy()) return true;
    return false;
}

// Null when the body sits on the collider's own object, so that this object is not called twice
// for one event.
GameObject* BodyObjectOf(const ColliderState* s) {
    if (!s->body || !s->body->object || s->body->object == s->collider->gameObject()) return nullptr;
    return s->body->object;
}

void Call(Behaviour& b, TriggerTracker::Kind kind, Collider& other) {
    switch (kind) {
        case TriggerTracker::Kind::Enter:
            b.OnTriggerEnter(other);
            break;
        case TriggerTracker::Kind::Stay:
            b.OnTriggerStay(other);
            break;
        case TriggerTracker::Kind::Exit:
            b.OnTriggerExit(other);
            break;
    }
}

// Calls every live behaviour of object, in component order, while stillValid() holds.
template <typename Valid>
void DeliverToObject(GameObject* object, TriggerTracker::Kind kind, const Ref<Collider>& other,
                     Valid stillValid) {
    if (!object) return;
    Ref<GameObject> target(object);
    // A callback can add or remove components, deactivate the object or end the pair, so the size
    // and all conditions are read again on each pass.
    for (size_t i = 0; target && i < target->components().size(); ++i) {
        if (!target->activeInHierarchy() || Doomed(target.get()) || !other || !stillValid()) return;
        auto* b = ComponentCast<Behaviour>(target->components()[i].get());
        if (!b) continue;
        if (!b->started_) World::Get().FlushStarts();  // starts come before the first trigger callback
        // Tested after the flush, because a start that just ran may have disabled this behaviour.
        if (!b->isActiveAndEnabled() || !b->started_) continue;
        Call(*b, kind, *other.get());
    }
}

template <typename Valid>
void DeliverToSide(const Ref<Collider>& self, const Ref<GameObject>& bodyObject, TriggerTracker::Kind kind,
                   const Ref<Collider>& other, Valid stillValid) {
    if (!self) return;
    GameObject* own = self->gameObject();
    DeliverToObject(own, kind, other, stillValid);
    if (bodyObject && bodyObject.get() != own) DeliverToObject(bodyObject.get(), kind, other, stillValid);
}

}  // namespace

// The lower serial fills the high half, so both argument orders give one key and sorting keys
// sorts by the older collider first. Serials 7 and 3 give (3 << 32) | 7, which sorts before the
// pair 4 and 5.
uint64_t TriggerTracker::KeyOf(const ColliderState* a, const ColliderState* b) {
    const uint64_t lo = std::min(a->serial, b->serial);
    const uint64_t hi = std::max(a->serial, b->serial);
    return (lo << 32) | hi;
}

void TriggerTracker::BeginStep() {
    // One increment makes the stamps of all kept pairs out of date without visiting them.
    ++stamp_;
    events_.clear();
}

void TriggerTracker::Observe(ColliderState* a, ColliderState* b) {
    if (a == b) return;
    // Keeps side[0] the older collider, matching the order inside the key.
    if (b->serial < a->serial) std::swap(a, b);
    const uint64_t key = KeyOf(a, b);
    auto [it, inserted] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    if (inserted) {
        pair.side[0] = a;
        pair.side[1] = b;
        // Both counts must follow each insertion and removal: TakePairsOf trusts a zero and skips
        // its search.
        ++a->pairCount;
        ++b->pairCount;
        events_.push_back(Event{key, Kind::Enter, {}, {}, {false, false}});
    } else if (pair.stamp != stamp_) {
        events_.push_back(Event{key, Kind::Stay, {}, {}, {false, false}});
    }
    // Set for new pairs too, so seeing the same pair again in this step adds no second event.
    pair.stamp = stamp_;
}

void TriggerTracker::EndStep() {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        if (pair.stamp == stamp_) {
            ++it;
            continue;
        }
        // Everything the exit needs is copied out now, since the pair is erased below and the
        // collider states may be gone at delivery.
        Event e{it->first, Kind::Exit, {}, {}, {pair.reported[0], pair.reported[1]}};
        for (int s = 0; s < 2; ++s) {
            e.side[s] = pair.side[s]->collider;
            e.body[s] = BodyObjectOf(pair.side[s]);
            --pair.side[s]->pairCount;
        }
        events_.push_back(std::move(e));
        it = pairs_.erase(it);
    }
    // The map has no useful order; sorting by key makes delivery follow collider creation.
    std::sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.key < b.key; });
}

void TriggerTracker::Dispatch() {
    World::Get().FlushStarts();
    // Callbacks never add events (only the next step does), so indices stay valid.
    for (size_t i = 0; i < events_.size(); ++i) DispatchEvent(events_[i]);
    events_.clear();
}

void TriggerTracker::DispatchEvent(Event& e) {
    if (e.kind == Kind::Exit) {
        // There is no pair left to check, so only the reported flags decide which side is told.
        for (int s = 0; s < 2; ++s)
            if (e.reported[s])
                DeliverToSide(e.side[s], e.body[s], Kind::Exit, e.side[1 - s], [] { return true; });
        return;
    }
    const uint64_t key = e.key;
    // Searches by key each time instead of holding an iterator, which a callback could invalidate
    // by erasing the pair. DeliverToObject asks it before each behaviour.
    auto live = [this, key] {
        auto it = pairs_.find(key);
        return it != pairs_.end() && !Doomed(it->second.side[0]->collider->gameObject()) &&
               !Doomed(it->second.side[1]->collider->gameObject());
    };
    for (int s = 0; s < 2; ++s) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) return;  // a collider left the world meanwhile: cancelled
        Pair& pair = it->second;
        Collider* self = pair.side[s]->collider;
        Collider* other = pair.side[1 - s]->collider;
        if (Doomed(self->gameObject()) || Doomed(other->gameObject())) return;
        Kind kind = e.kind;
        if (kind == Kind::Stay && !pair.reported[s]) kind = Kind::Enter;  // never a stay before the enter
        // Marked before the call: if the callback disables a collider, TakePairsOf must see that
        // this side heard the enter and owes it an exit.
        if (kind == Kind::Enter) pair.reported[s] = true;
        Ref<GameObject> body(BodyObjectOf(pair.side[s]));
        DeliverToSide(Ref<Collider>(self), body, kind, Ref<Collider>(other), live);
    }
}

std::vector<TriggerTracker::PendingExit> TriggerTracker::TakePairsOf(ColliderState& state) {
    std::vector<PendingExit> exits;
    if (state.pairCount == 0) return exits;
    std::vector<std::pair<uint64_t, Pair>> taken;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.side[0] == &state || it->second.side[1] == &state) {
            // Copied before the erase; the exits are built only after the map and counts are
            // consistent again.
            taken.emplace_back(it->first, it->second);
            --it->second.side[0]->pairCount;
            --it->second.side[1]->pairCount;
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    // Creation order, like the step's own events.
    std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, pair] : taken) {
        // Both sides are told, the collider that leaves as well as the one that stays.
        for (int s = 0; s < 2; ++s) {
            if (!pair.reported[s]) continue;
            exits.push_back(PendingExit{Ref<Collider>(pair.side[s]->collider),
                                        Ref<GameObject>(BodyObjectOf(pair.side[s])),
                                        Ref<Collider>(pair.side[1 - s]->collider)});
        }
    }
    return exits;
}

void TriggerTracker::DeliverExits(const std::vector<PendingExit>& exits) {
    for (const PendingExit& e : exits)
        DeliverToSide(e.receiver, e.receiverBody, Kind::Exit, e.other, [] { return true; });
}

// Forgets all pairs without delivering exits. The collider states must still exist, because their
// counts are reset here.
void TriggerTracker::Clear() {
    for (auto& [key, pair] : pairs_) {
        pair.side[0]->pairCount = 0;
        pair.side[1]->pairCount = 0;
    }
    pairs_.clear();
    events_.clear();
}

}  // namespace engine::physics_detail
