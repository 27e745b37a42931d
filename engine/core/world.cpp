/*
 * Owns the game objects and drives their components through creation, enabling, start, updates,
 * disabling and destruction. Tree and active-state changes arrive at OnHierarchyChanged, which
 * refreshes cached flags and runs callbacks, or holds activations back while a deferred batch is
 * open. An enabled behaviour joins a sorted update list and the start queue, and the update passes
 * skip it until FlushStarts has run. Destroy only queues; ProcessDestroys does the work. Since
 * callbacks can change the tree at any point, loops hold Ref handles, and treeEdits_ tells a
 * teardown that it must look again.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/component_cast.h"
#include "engine/core/debug.h"
#include "engine/core/routine.h"

namespace engine {

World& World::Get() {
    static World* world = new World();  // never destroyed: objects may outlive static destruction order
    return *world;
}

bool World::IsUnderTemplate(const GameObject* o) {
    // Only the template's root carries the flag, so the test has to climb to the top first.
    const Transform* root = o->transform()->root();
    return root->gameObject() && root->gameObject()->isTemplate_;
}

GameObject* World::Adopt(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    // The index lets FreeObject and RootSiblingIndex reach the slot without a search, and it also
    // gives roots their order.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    OnRootsChanged();
    return raw;
}

// --- activation
// ---------------------------------------------------------------------------------------------

void World::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) const {
    // Adds a parent before its children and siblings in list order. RefreshActiveCache relies on
    // this order, and DestroyNow walks it backwards to free children first.
    out.push_back(root);
    for (Transform* child : root->transform()->children())
        if (child->gameObject()) CollectSubtree(child->gameObject(), out);
}

void World::RefreshActiveCache(GameObject* root, std::vector<GameObject*>& activated,
                               std::vector<GameObject*>& deactivated) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        Transform* parent = o->transform()->parent();
        // The parent's flag is already up to date here, because parents come earlier in the
        // subtree list; for the first object it is the flag of a parent outside the subtree.
        bool parentActive = parent ? parent->gameObject()->activeCache_ : true;
        bool now = o->activeSelf_ && !o->isTemplate_ && parentActive;
        // Only objects whose state flips are reported: a child switched off by itself stays out of
        // both lists when its parent is turned on.
        if (now != o->activeCache_) (now ? activated : deactivated).push_back(o);
        o->activeCache_ = now;
    }
}

void World::OnHierarchyChanged(GameObject* obj, bool /*wasActiveInHierarchy*/) {
    ++treeEdits_;
    std::vector<GameObject*> activated, deactivated;
    RefreshActiveCache(obj, activated, deactivated);
    // Deactivation runs at once even inside a deferred batch; only activation waits.
    if (!deactivated.empty()) RunDeactivation(deactivated);
    if (!activated.empty()) {
        if (deferring()) {
            for (GameObject* o : activated) deferredActivated_.push_back(Ref<GameObject>(o));
        } else {
            RunActivation(activated);
        }
    }
}

void World::RunActivation(const std::vector<GameObject*>& objects) {
    // Handles, because a callback may destroy objects later in the batch. The loops below also
    // recheck the active state and the component count after each callback, as either may have
    // changed.
    std::vector<Ref<GameObject>> handles(objects.begin(), objects.end());
    // Creation pass over the whole batch, then the enable pass, both in hierarchy order.
    for (auto& h : handles) {
        for (size_t i = 0; h && h->activeInHierarchy() && i < h->components_.size(); ++i) {
            Component* c = h->components_[i].get();
            if (c->created_) continue;
            // Set before the callback, so an activation nested inside OnCreate does not create
            // this component twice.
            c->created_ = true;
            c->OnCreate();
        }
    }
    for (auto& h : handles) {
        for (size_t i = 0; h && h->activeInHierarchy() && i < h->components_.size(); ++i) {
            auto* b = ComponentCast<Behaviour>(h->components_[i].get());
            if (b && b->created_ && b->enabled() && !b->live_) EnableBehaviour(b);
        }
    }
}

void World::RunDeactivation(const std::vector<GameObject*>& objects) {
    std::vector<Ref<GameObject>> handles(objects.begin(), objects.end());
    for (auto& h : handles) {
        // A callback may turn the object back on; then the activation it ran has the last word.
        for (size_t i = 0; h && !h->activeInHierarchy() && i < h->components_.size(); ++i) {
            auto* b = ComponentCast<Behaviour>(h->components_[i].get());
            if (!b) continue;
            // A disabled behaviour keeps its routines only while its object stays active.
            if (b->live_)
                DisableBehaviour(b, /*stopRoutines=*/true);
            else
                Routines::Get().StopAll(b);
        }
    }
}

void World::OnComponentAdded(GameObject* obj, Component* c) {
    ++treeEdits_;
    // Nothing is lost by returning: created_ stays false, so the activation pass creates the
    // component once its object becomes active.
    if (!obj->activeInHierarchy()) return;
    if (deferring()) {
        // Also on an object that was live before the deferral began (a survivor of a scene load).
        deferredActivated_.push_back(Ref<GameObject>(obj));
        return;
    }
    Ref<Component> handle(c);
    c->created_ = true;
    c->OnCreate();
    // Goes through the handle because OnCreate may have destroyed the component. The object is
    // looked at last, only when a behaviour is still there.
    auto* b = ComponentCast<Behaviour>(handle.get());
    if (b && b->enabled() && !b->live_ && obj->activeInHierarchy()) EnableBehaviour(b);
}

void World::OnBehaviourEnabledChanged(Behaviour* b) {
    GameObject* o = b->gameObject();
    if (!o) return;
    // A behaviour enabled before its creation is not made live here; RunActivation enables it
    // after OnCreate.
    bool shouldBeLive = b->enabled() && o->activeInHierarchy() && b->created_;
    if (shouldBeLive && !b->live_)
        EnableBehaviour(b);
    else if (!shouldBeLive && b->live_)
        DisableBehaviour(b, /*stopRoutines=*/false);
}

void World::EnableBehaviour(Behaviour* b) {
    ++treeEdits_;  // a teardown in progress must look again: this one is live once more
    b->live_ = true;
    // Orders behaviours of equal priority by when they were enabled, so switching one off and on
    // moves it behind its equals.
    b->enableSerial_ = ++enableSerial_;
    AddUpdater(b);
    // startQueued_ prevents a second entry when a behaviour is toggled before the queue is
    // flushed, and started_ keeps OnStart to one call.
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.push_back(Ref<Behaviour>(b));
    }
    // Called last, when the flag and lists are complete, so a callback that disables the behaviour
    // again can undo them properly.
    b->OnEnable();
}

void World::DisableBehaviour(Behaviour* b, bool stopRoutines) {
    // Cleared before OnDisable, so disabling it again from inside the callback does nothing.
    b->live_ = false;
    RemoveUpdater(b);
    if (stopRoutines) Routines::Get().StopAll(b);
    b->OnDisable();
}

void World::BeginDeferred() {
    ++deferDepth_;
}

void World::EndDeferred() {
    // Only the outermost call runs the batch: depth 2 drops to 1 and returns, depth 1 drops to 0
    // and goes on. A call without a matching begin is ignored.
    if (deferDepth_ == 0 || --deferDepth_ > 0) return;
    // One batch for everything built meanwhile: all creations first, then all enables, in hierarchy order
    // as it stands now (objects may have been reparented since they were made).
    auto activated = std::move(deferredActivated_);
    deferredActivated_.clear();
    std::unordered_set<const GameObject*> pending;
    std::vector<GameObject*> roots;
    for (auto& o : activated) {
        // Drops objects that died or were switched off meanwhile. The set also removes repeats,
        // since an object is queued once on activation and again for each component added.
        if (!o || !o->activeInHierarchy() || !pending.insert(o.get()).second) continue;
        GameObject* root = o->transform()->root()->gameObject();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // Roots are put in the order of their slots in objects_, which is the order of adoption.
    std::sort(roots.begin(), roots.end(),
              [](const GameObject* a, const GameObject* b) { return a->worldIndex_ < b->worldIndex_; });
    std::vector<GameObject*> batch;
    batch.reserve(pending.size());
    for (GameObject* root : roots) {
        std::vector<GameObject*> subtree;
        CollectSubtree(root, subtree);
        // The walk covers whole trees, but only queued objects are taken, so objects that were
        // already active keep their place outside the batch.
        for (GameObject* o : subtree)
            if (pending.erase(o)) batch.push_back(o);
    }
    RunActivation(batch);
}

// --- update lists
// -------------------------------------------------------------------------------------------

namespace {
bool UpdatesBefore(const Behaviour* a, const Behaviour* b) {
    if (a->updatePriority() != b->updatePriority()) return a->updatePriority() < b->updatePriority();
    return a->enableSerial_ < b->enableSerial_;
}
}  // namespace

void World::AddUpdater(Behaviour* b) {
    if (iterating_ > 0) {
        // Inserting now would shift the slots the running pass is reading; CompactUpdaters adds it
        // once the pass is over.
        pendingUpdaters_.push_back(b);
        return;
    }
    // The last live entry decides whether b simply goes to the end, so holes left there by removals go.
    while (!updaters_.empty() && !updaters_.back()) {
        updaters_.pop_back();
        // RemoveUpdater counted this hole when it made it. The phase lists may still hold its slot
        // number, so they must be rebuilt.
        --removedUpdaters_;
        phaseSlotsValid_ = false;
    }
    // The common case: with equal priorities the newcomer has the higher serial, so it goes last.
    // No slot moves, and valid phase lists can be extended instead of rebuilt.
    if (updaters_.empty() || UpdatesBefore(updaters_.back(), b)) {
        b->updateSlot_ = updaters_.size();
        updaters_.push_back(b);
        if (phaseSlotsValid_) {
            const auto slot = static_cast<uint32_t>(b->updateSlot_);
            if (!(b->callbacksAbsent_ & Behaviour::kNoUpdate)) phaseSlots_[0].push_back(slot);
            if (!(b->callbacksAbsent_ & Behaviour::kNoLateUpdate)) phaseSlots_[1].push_back(slot);
            if (!(b->callbacksAbsent_ & Behaviour::kNoFixedUpdate)) phaseSlots_[2].push_back(slot);
        }
        return;
    }
    // The binary search dereferences the entries, so holes must be gone first.
    CompactUpdaters();
    auto at = std::upper_bound(updaters_.begin(), updaters_.end(), b, UpdatesBefore);
    size_t from = static_cast<size_t>(at - updaters_.begin());
    updaters_.insert(at, b);
    // Entries from the insertion point on have moved up by one, and RemoveUpdater relies on their
    // stored slots.
    for (size_t i = from; i < updaters_.size(); ++i) updaters_[i]->updateSlot_ = i;
    phaseSlotsValid_ = false;
}

void World::RebuildPhaseSlots() {
    static constexpr uint8_t kBits[3] = {Behaviour::kNoUpdate, Behaviour::kNoLateUpdate,
                                         Behaviour::kNoFixedUpdate};
    for (int phase = 0; phase < 3; ++phase) {
        phaseSlots_[phase].clear();
        // Walking the list in order keeps each phase's slots in update order, so a pass visits
        // only behaviours not marked as lacking that callback.
        for (size_t i = 0; i < updaters_.size(); ++i)
            if (updaters_[i] && !(updaters_[i]->callbacksAbsent_ & kBits[phase]))
                phaseSlots_[phase].push_back(static_cast<uint32_t>(i));
    }
    phaseSlotsValid_ = true;
}

void World::RemoveUpdater(Behaviour* b) {
    // A behaviour enabled during a pass is still waiting here and has no slot in the main list
    // yet.
    auto pending = std::find(pendingUpdaters_.begin(), pendingUpdaters_.end(), b);
    if (pending != pendingUpdaters_.end()) {
        pendingUpdaters_.erase(pending);
        return;
    }
    if (b->updateSlot_ < updaters_.size() && updaters_[b->updateSlot_] == b) {
        // Leaves a hole instead of erasing, so the other slots stay valid during a pass. The
        // pointer comparison above ignores a behaviour that is not in the list.
        updaters_[b->updateSlot_] = nullptr;
        ++removedUpdaters_;
    }
    b->updateSlot_ = SIZE_MAX;
}

void World::CompactUpdaters() {
    if (iterating_ > 0) return;
    if (removedUpdaters_ > 0) {
        updaters_.erase(std::remove(updaters_.begin(), updaters_.end(), nullptr), updaters_.end());
        for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateSlot_ = i;
        removedUpdaters_ = 0;
        phaseSlotsValid_ = false;
    }
    if (!pendingUpdaters_.empty()) {
        // Moved out first, because AddUpdater may call back into this method and must then find
        // nothing pending.
        auto pending = std::move(pendingUpdaters_);
        pendingUpdaters_.clear();
        for (Behaviour* b : pending) AddUpdater(b);
    }
}

template <typename F>
void World::ForEachUpdater(int phase, uint8_t absentBit, F&& f) {
    CompactUpdaters();
    if (!phaseSlotsValid_) RebuildPhaseSlots();
    ++iterating_;
    // Slots stay put while iterating: additions wait in pendingUpdaters_, removals leave a null.
    const std::vector<uint32_t>& slots = phaseSlots_[phase];
    const size_t n = slots.size();
    for (size_t i = 0; i < n; ++i) {
        // The size check covers a list emptied during the pass, as Clear does. The absent bit is
        // tested again because it may have been set since the phase lists were built.
        Behaviour* b = slots[i] < updaters_.size() ? updaters_[slots[i]] : nullptr;
        if (b && b->started_ && !(b->callbacksAbsent_ & absentBit)) f(b);
    }
    // A counter rather than a flag, so a nested pass does not compact the list under the outer
    // one.
    --iterating_;
    CompactUpdaters();
}

void World::RunUpdate() {
    ForEachUpdater(0, Behaviour::kNoUpdate, [](Behaviour* b) { b->OnUpdate(); });
}
void World::RunLateUpdate() {
    ForEachUpdater(1, Behaviour::kNoLateUpdate, [](Behaviour* b) { b->OnLateUpdate(); });
}
void World::RunFixedUpdate() {
    ForEachUpdater(2, Behaviour::kNoFixedUpdate, [](Behaviour* b) { b->OnFixedUpdate(); });
}

void World::FlushStarts() {
    // Starts may enable further behaviours; keep going until the queue stays empty.
    while (!startQueue_.empty()) {
        // Taken out before the loop, so behaviours queued by OnStart land in a fresh queue and are
        // handled in the next round.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared before the checks, so a behaviour disabled ahead of its start can be queued
            // again by EnableBehaviour.
            b->startQueued_ = false;
            if (b->started_ || !b->live_) continue;  // re-queued when enabled again
            b->started_ = true;
            b->OnStart();
        }
    }
}

std::vector<Behaviour*> World::LiveBehaviours() const {
    std::vector<Behaviour*> out;
    // Reads both lists, since behaviours enabled during a pass are still pending; the sort then
    // merges them into update order.
    for (Behaviour* b : updaters_)
        if (b) out.push_back(b);
    for (Behaviour* b : pendingUpdaters_) out.push_back(b);
    std::stable_sort(out.begin(), out.end(), UpdatesBefore);
    return out;
}

void World::SendApplicationPause(bool paused) {
    // Handles first: a callback may destroy other behaviours at once, freeing what the list points at.
    std::vector<Ref<Behaviour>> live;
    for (Behaviour* b : LiveBehaviours()) live.emplace_back(b);
    for (auto& h : live)
        if (h) h->OnApplicationPause(paused);
}

// --- destruction
// --------------------------------------------------------------------------------------------

void World::Destroy(GameObject* obj) {
    if (!obj || obj->pendingDestroy_) return;
    // Makes further Destroy calls on the object do nothing; it stays in the world until
    // ProcessDestroys.
    obj->pendingDestroy_ = true;
    destroyQueue_.push_back(Ref<GameObject>(obj));
}

void World::Destroy(Component* c) {
    if (!c || c->destroyQueued_) return;
    if (ComponentCast<Transform>(c)) {
        Debug::LogError("Destroy: a Transform cannot be removed from its object; destroy the object instead");
        return;
    }
    c->destroyQueued_ = true;
    componentDestroyQueue_.push_back(Ref<Component>(c));
}

void World::DestroyComponentNow(Component* c) {
    Ref<Component> handle(c);
    GameObject* o = c->gameObject();
    auto* b = ComponentCast<Behaviour>(c);
    if (b && b->live_) DisableBehaviour(b, true);
    // OnDisable may already have destroyed the component, so the handle is checked before c is
    // touched, and again after OnDestroy.
    if (!handle) return;
    Routines::Get().StopAll(c);
    if (c->created_) {
        // Cleared first, so a nested destroy from the callback cannot run OnDestroy twice.
        c->created_ = false;
        c->OnDestroy();
    }
    if (!handle) return;
    // Its callbacks may have switched it on again or started routines: neither may outlive it.
    if (b && b->live_) {
        b->live_ = false;
        RemoveUpdater(b);
    }
    Routines::Get().StopAll(c);
    if (!o) return;
    auto& list = o->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            list.erase(it);
            return;
        }
    }
}

namespace {
// Callbacks of a dying tree may add to it again; after this many rounds the rest goes without callbacks.
constexpr int kMaxTeardownRounds = 8;
}  // namespace

namespace {
// Created, or still live: its callbacks have yet to run.
bool AwaitsTeardown(Component* c) {
    if (c->created_) return true;
    auto* b = ComponentCast<Behaviour>(c);
    return b && b->live_;
}
}  // namespace

void World::TearDown(GameObject* obj) {
    Ref<GameObject> handle(obj);
    for (int round = 0; handle && round < kMaxTeardownRounds; ++round) {
        // Compared after the callbacks: if OnDestroy adds a component in round 0, the counter
        // moves and round 1 tears down that component only. An unchanged counter ends the loop.
        const uint64_t edits = treeEdits_;
        std::vector<GameObject*> subtree;
        CollectSubtree(obj, subtree);
        // The first round takes every component; later ones only what callbacks added and created.
        std::vector<Ref<Component>> fresh;
        for (GameObject* o : subtree)
            for (auto& c : o->components_)
                if (round == 0 || AwaitsTeardown(c.get())) fresh.emplace_back(c.get());
        if (fresh.empty()) return;
        // Going away counts as deactivation for every live behaviour of the subtree.
        for (auto& c : fresh)
            if (auto* b = ComponentCast<Behaviour>(c.get()); b && b->live_) DisableBehaviour(b, true);
        // A separate loop, so the whole subtree has been disabled before the first OnDestroy runs.
        for (auto& c : fresh) {
            if (!c) continue;
            Routines::Get().StopAll(c.get());
            if (c->created_) {
                c->created_ = false;
                c->OnDestroy();
            }
        }
        if (treeEdits_ == edits) return;  // the callbacks added nothing
    }
    if (!handle) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(obj, subtree);
    bool stripped = false;
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            // Clears the flags, update entries and routines by hand, so nothing refers to these
            // components once their objects are freed.
            if (!AwaitsTeardown(c.get())) continue;
            stripped = true;
            if (auto* b = ComponentCast<Behaviour>(c.get()); b && b->live_) {
                b->live_ = false;
                RemoveUpdater(b);
            }
            Routines::Get().StopAll(c.get());
            c->created_ = false;
        }
    }
    if (stripped)
        Debug::LogErrorf(
            "Destroy: callbacks kept adding components to '{}' while it was destroyed; the last "
            "ones went without callbacks",
            obj->name);
}

void World::DestroyNow(GameObject* obj) {
    Ref<GameObject> handle(obj);
    std::vector<GameObject*> before;
    CollectSubtree(obj, before);
    // Taken before the callbacks, so children moved elsewhere are still found. An object listed
    // both here and in the later collection is freed once, as its second handle is then empty.
    std::vector<Ref<GameObject>> doomed(before.begin(), before.end());
    const uint64_t edits = treeEdits_;
    TearDown(obj);
    if (!handle) return;
    if (treeEdits_ != edits) {
        // Children attached by the callbacks go too; children moved out by them still go.
        std::vector<GameObject*> after;
        CollectSubtree(obj, after);
        doomed.insert(doomed.end(), after.begin(), after.end());
    }
    obj->transform()->UnlinkFromParent();
    // Children first, so no transform outlives its parent's bookkeeping.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        if (*it) FreeObject(it->get());
}

void World::FreeObject(GameObject* obj) {
    size_t idx = obj->worldIndex_;
    if (idx < objects_.size() && objects_[idx].get() == obj) {
        // Children still attached at this point become roots instead of keeping a pointer to a
        // freed parent.
        for (Transform* child : obj->transform()->children_) child->parent_ = nullptr;
        obj->transform()->children_.clear();
        obj->transform()->UnlinkFromParent();
        // Empties the slot instead of erasing it, so the indices of other objects stay right while
        // callers are still looping.
        objects_[idx].reset();
        ++freeSlots_;
        OnRootsChanged();
    }
}

void World::ProcessDestroys() {
    // Callbacks may queue more destroys, so this goes on until both queues are empty. Within a
    // round, components go before objects.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& c : components)
            if (c) DestroyComponentNow(c.get());
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue)
            if (ref) DestroyNow(ref.get());
    }
    // Compacts only when more than 64 slots are free and they exceed a quarter of the list: with
    // 300 slots, 75 free is not enough and 76 is. Order is kept, so root order does not change.
    if (freeSlots_ > 64 && freeSlots_ * 4 > objects_.size()) {
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
        freeSlots_ = 0;
        OnRootsChanged();
    }
}

void World::DestroyImmediate(GameObject* obj) {
    if (obj) DestroyNow(obj);
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad: only root objects survive a load; keeping its root instead");
        obj = obj->transform()->root()->gameObject();
    }
    obj->dontDestroyOnLoad_ = true;
}

void World::UnloadScene() {
    // Objects made by the old scene's destroy callbacks belong to it too, so go round until none is left.
    for (int round = 0;; ++round) {
        ProcessDestroys();
        // Roots are gathered before any is destroyed, because callbacks can add to objects_ and
        // disturb a loop over it.
        std::vector<Ref<GameObject>> roots;
        for (auto& o : objects_)
            if (o && !o->transform()->parent() && !o->isTemplate_ && !o->dontDestroyOnLoad_)
                roots.push_back(Ref<GameObject>(o.get()));
        if (roots.empty()) return;
        if (round == kMaxTeardownRounds) {
            Debug::LogError(
                "LoadScene: destroy callbacks kept making objects; the last ones outlive the old scene");
            return;
        }
        for (auto& r : roots)
            if (r) DestroyNow(r.get());
    }
}

void World::Clear() {
    ProcessDestroys();
    // Unlike UnloadScene, this takes templates and objects marked to survive loads as well.
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects_)
        if (o && !o->transform()->parent()) roots.push_back(Ref<GameObject>(o.get()));
    for (auto& r : roots)
        if (r) DestroyNow(r.get());
    // Objects that callbacks adopted during the loop above go here, without passing through
    // DestroyNow.
    objects_.clear();
    freeSlots_ = 0;
    OnRootsChanged();
    updaters_.clear();
    pendingUpdaters_.clear();
    removedUpdaters_ = 0;
    phaseSlotsValid_ = false;
    startQueue_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    deferredActivated_.clear();
    deferDepth_ = 0;
}

int World::RootSiblingIndex(const GameObject* obj) const {
    // Rebuilt only when rootEdits_ has moved since the last build. Slots holding a root, a child,
    // a template and a root get 0, -1, -1 and 1.
    if (rootIndexEdits_ != rootEdits_) {
        rootIndex_.assign(objects_.size(), -1);
        int index = 0;
        for (size_t i = 0; i < objects_.size(); ++i) {
            const GameObject* o = objects_[i].get();
            if (o && !o->transform()->parent() && !o->isTemplate_) rootIndex_[i] = index++;
        }
        rootIndexEdits_ = rootEdits_;
    }
    if (!obj || obj->worldIndex_ >= objects_.size() || objects_[obj->worldIndex_].get() != obj) return -1;
    return rootIndex_[obj->worldIndex_];
}

size_t World::objectCount() const {
    // Freed slots stay in the list until compaction, so they are subtracted.
    return objects_.size() - freeSlots_;
}

}  // namespace engine
