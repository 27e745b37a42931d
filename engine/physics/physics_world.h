#pragma once
// The engine-private side of the physics module: two Bullet worlds and the registries that mirror the
// scene's colliders and bodies into them.
//
// - The dynamics world simulates. Every Rigidbody is one btRigidBody whose shape is a compound of the solid
//   colliders on its object and children (creation order), or the collider's own shape when it is the only
//   one and sits on the body's object; a solid collider without a body is a static object. Triggers never
//   enter it.
// - The collider world holds one object per enabled collider at its current pose. Queries run against it,
//   and after each step each trigger looks in it for its pairs: a trigger on at least one side, a body on
//   at least one side, not both parts of the same body, and layers that interact.
//
// One physics step (the engine's PhysicsStep phase): transforms written since the last step are pushed
// (kinematic bodies sweep to them, dynamic ones are placed), Bullet advances exactly one step of the
// engine's length, dynamic bodies write their pose back, the collider world catches up and the trigger
// events are delivered.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_state.h"
#include "engine/physics/trigger_tracker.h"

namespace engine {

class Collider;
class Rigidbody;

namespace physics_detail {

class PhysicsWorld {
public:
    // The world; created, and its engine hooks installed, on first use.
    static PhysicsWorld& Get();

    void Register(Collider* collider);
    // Ends the collider's trigger pairs (delivering their exits) and takes it out of both worlds; its state
    // stays with the collider, so that registering it again reuses its shape and Bullet objects.
    void Unregister(Collider* collider);
    // Unregisters (without exits) and frees the collider's state: the collider is going away.
    void Discard(Collider* collider);
    void Register(Rigidbody* body);
    // Takes the body out of the world, keeping its state and Bullet body for a later Register.
    void Unregister(Rigidbody* body);
    // Unregisters and frees the body's state: the body is going away.
    void Discard(Rigidbody* body);

    // One physics step of dt seconds.
    void Step(float dt);
    // Brings the collider world up to date with transforms written since the last sync.
    void SyncForQueries();

    btCollisionWorld& colliderWorld();
    // The collider behind an object of the collider world.
    static ColliderState* StateOf(const btCollisionObject* object);

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    const TriggerTracker& triggers() const { return tracker_; }

private:
    struct Bullet;
    PhysicsWorld();
    void EnsureBullet();
    void OnSceneUnloaded();

    void ApplyPendingMoves();
    void RefilterIfLayersChanged();
    void SyncColliders(bool pollAll);
    void SyncCollider(ColliderState& c, bool moved);
    void MarkForSetup(ColliderState& c);
    void SetBody(ColliderState& c, BodyState* body);
    void MarkSubtreeForRelocation(Transform& root);
    void ResetForReuse(BodyState& b);
    void Detach(ColliderState& c);
    void Attach(ColliderState& c);
    BodyState* FindBody(Transform* transform) const;
    int ValidLayer(ColliderState& c, int layer);

    void SyncBodies(float dt);
    void RebuildCompound(BodyState& b);
    void CheckPartPoses(BodyState& b);
    void ApplySettings(BodyState& b, float dt);
    void AddBodyToWorld(BodyState& b);
    void RemoveBodyFromWorld(BodyState& b);
    void PushPose(BodyState& b, float dt);
    void ApplyVelocityAndForces(BodyState& b);
    void WriteBackBodies();
    void FindTriggerPairs();

    std::unique_ptr<Bullet> bullet_;
    std::vector<ColliderState*> colliders_;  // registration order; owned
    // Beside it, for a fast "what moved" scan before every query: each collider's transform and the
    // version of it the world last saw (UINT64_MAX forces a full sync of that collider).
    std::vector<const Transform*> watched_;
    std::vector<uint64_t> seenVersion_;
    std::vector<BodyState*> bodies_;                                  // registration order; owned
    std::unordered_map<const GameObject*, BodyState*> bodyByObject_;  // the first body on each object
    size_t shadowedBodies_ = 0;  // registered bodies that are not the first on their object
    TriggerTracker tracker_;
    bool beforeStep_ = false;  // syncing what code wrote, right before the step
    bool afterStep_ = false;   // syncing the poses the step itself wrote
    uint64_t layerMatrixVersion_ = 0;
};

}  // namespace physics_detail
}  // namespace engine
