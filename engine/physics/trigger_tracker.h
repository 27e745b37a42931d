#pragma once
// Keeps the set of overlapping trigger pairs from step to step and turns its changes into OnTriggerEnter,
// OnTriggerStay and OnTriggerExit calls, delivered after the step in creation order of the colliders.
//
// Rules:
// - a pair enters once, stays every later step while it overlaps, and exits on separation or when either
//   collider leaves the world (disabled, deactivated, destroyed); re-entry after an exit enters again;
// - each side hears of a pair on its collider's object and, when the collider sits on a child of its body,
//   on the body's object too; only live behaviours of active objects are called;
// - a side that never heard the enter hears no exit;
// - once a collider leaves the world, or its object (or a parent) is marked for destruction, the events of
//   the current step that involve it are cancelled; exits caused by leaving are delivered at once.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Collider;
class GameObject;

namespace physics_detail {

struct ColliderState;

class TriggerTracker {
public:
    enum class Kind : uint8_t { Enter, Stay, Exit };

    // Starts collecting the pairs that overlap after this step.
    void BeginStep();
    // A pair that overlaps now (either order).
    void Observe(ColliderState* a, ColliderState* b);
    // Pairs not observed since BeginStep have separated; builds the event list.
    void EndStep();
    // Calls the behaviours for the events of this step.
    void Dispatch();

    // Exits of a collider that is leaving the world. Take them before its state goes away, deliver after.
    struct PendingExit {
        Ref<Collider> receiver;
        Ref<GameObject> receiverBody;  // the receiver's body object, when it differs from its own object
        Ref<Collider> other;
    };
    std::vector<PendingExit> TakePairsOf(ColliderState& state);
    static void DeliverExits(const std::vector<PendingExit>& exits);

    void Clear();
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        ColliderState* side[2];  // lower creation order first
        uint32_t stamp = 0;
        bool reported[2] = {false, false};  // the side heard the enter
    };
    struct Event {
        uint64_t key;
        Kind kind;
        Ref<Collider> side[2];
        Ref<GameObject> body[2];  // body objects, kept for exits (the states may be gone by then)
        bool reported[2];
    };

    static uint64_t KeyOf(const ColliderState* a, const ColliderState* b);
    void DispatchEvent(Event& e);

    std::unordered_map<uint64_t, Pair> pairs_;
    std::vector<Event> events_;
    uint32_t stamp_ = 0;
};

}  // namespace physics_detail
}  // namespace engine
