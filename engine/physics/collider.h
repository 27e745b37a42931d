#pragma once
// Base of the shapes that take part in physics. A collider without a Rigidbody on its object or a parent is
// static; with one it is part of that body. A trigger collider reports overlaps (OnTriggerEnter/Stay/Exit on
// every behaviour of both objects, and of the body's object when the collider sits on a child) and never
// pushes anything.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_slot.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderState;
}

class Collider : public Behaviour {
public:
    Collider() = default;
    Collider(const Collider&) = default;
    ~Collider() override;

    bool isTrigger = false;  // read at every physics step
    Vector3 center;          // local offset of the shape from the object's origin

    // The enabled Rigidbody on this object or the nearest parent, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space bounds from the current transform.
    Bounds bounds() const;
    // Grows with every collider made (copies included): the order of query results and trigger callbacks.
    uint32_t creationOrder() const { return serial_.value(); }

    // The shape in local space; the physics world builds its Bullet shape from this.
    virtual physics_detail::ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    physics_detail::ColliderState* physicsState() const { return state_.get(); }
    void SetPhysicsState(physics_detail::ColliderState* s) { state_.set(s); }

protected:
    void OnDestroy() override;

private:
    physics_detail::CreationSerial serial_;
    physics_detail::StateSlot<physics_detail::ColliderState> state_;
};

}  // namespace engine
