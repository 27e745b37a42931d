#pragma once
// A body simulated by the physics world. Dynamic bodies move under velocity, forces and gravity and write
// their pose back to the transform after every physics step; kinematic bodies follow their transform
// (whoever writes it: code, tweens, parents) and push dynamic bodies out of the way. The colliders on the
// body's object and on its children (unless a child has a body of its own) are the body's shape.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "engine/physics/physics_slot.h"

namespace engine {

namespace physics_detail {
struct BodyState;
class PhysicsWorld;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // newtons, applied over the next step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton seconds, at once at the next step
    VelocityChange,  // metres per second, at once at the next step, whatever the mass
};

// Axes the solver may not move or turn (world axes). Values match the usual editor flags.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody : public Behaviour {
    ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    // Read at every physics step.
    float mass = 1;             // kilograms; values below 1e-4 are raised (logged)
    float drag = 0;             // linear damping per second (0 = none)
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // Metres per second. Setting it takes effect at the next physics step; after a step it reads the
    // simulated value. Ignored by kinematic bodies (which follow their transform).
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& w);

    // Queues a push for the next physics step (dynamic bodies only).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The body's pose: its transform's world pose.
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports at once (writes the transform; the body is placed there at the next step, keeping velocity).
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    // Moves the body at the next physics step: a kinematic body sweeps there (pushing what it meets),
    // a dynamic one is placed there. The transform changes when that step runs.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnDestroy() override;

private:
    friend class physics_detail::PhysicsWorld;

    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool velocityChanged_ = false;  // written by code since the last step
    bool angularVelocityChanged_ = false;
    Vector3 pendingForce_;          // newtons for the next step
    Vector3 pendingDeltaVelocity_;  // applied at once at the next step
    Vector3 pendingTorque_;         // newton metres for the next step
    Vector3 pendingTorqueImpulse_;  // scaled by the inverse inertia at the step
    Vector3 pendingDeltaAngular_;   // radians per second, at once
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_ = Quaternion::identity();
    physics_detail::StateSlot<physics_detail::BodyState> state_;
};

}  // namespace engine
