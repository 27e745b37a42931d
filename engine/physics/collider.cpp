/*
 * Ties a collider's lifetime to the physics world: enabling registers it, disabling unregisters
 * it, and destruction also discards its physics state.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Skipped when no state is held, so the world is not touched needlessly.
    if (physicsState()) physics_detail::PhysicsWorld::Get().Discard(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* rb = t->gameObject() ? t->gameObject()->GetComponent<Rigidbody>() : nullptr;
        // A disabled body does not end the search: an enabled one further up still claims this
        // collider.
        if (rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    // Without a transform, the result is a default Bounds.
    if (!transform()) return Bounds();
    return physics_detail::ShapeWorldBounds(shape(), *transform());
}

void Collider::OnEnable() {
    physics_detail::PhysicsWorld::Get().Register(this);
}

void Collider::OnDisable() {
    physics_detail::PhysicsWorld::Get().Unregister(this);
}

void Collider::OnDestroy() {
    physics_detail::PhysicsWorld::Get().Unregister(this);
    physics_detail::PhysicsWorld::Get().Discard(this);
}

}  // namespace engine
