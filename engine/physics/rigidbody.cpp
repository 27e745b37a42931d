/*
 * Collects what game code asks of a body and leaves the work to the next physics step. Velocity
 * setters, pushes and moves only fill fields and flags for PhysicsWorld, a friend of the class,
 * while pose reads and teleports go straight to the transform. The enable, disable and destroy
 * hooks tie the body to that world.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    velocityChanged_ = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    angularVelocityChanged_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Dropped rather than queued, so turning isKinematic off later does not bring the push back.
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            // With a step of 0.02 s, an acceleration of 10 adds 0.2 m/s.
            pendingDeltaVelocity_ += force * Time::fixedDeltaTime;
            break;
        case ForceMode::Impulse:
            // The floor keeps a zero mass from dividing by zero; an impulse of 10 on a mass of 2
            // adds 5 m/s.
            pendingDeltaVelocity_ += mass > 1e-4f ? force / mass : force / 1e-4f;
            break;
        case ForceMode::VelocityChange:
            pendingDeltaVelocity_ += force;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingDeltaAngular_ += torque * Time::fixedDeltaTime;
            break;
        case ForceMode::Impulse:
            pendingTorqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingDeltaAngular_ += torque;
            break;
    }
}

Vector3 Rigidbody::position() const {
    return transform() ? transform()->position() : Vector3::zero();
}

Quaternion Rigidbody::rotation() const {
    return transform() ? transform()->rotation() : Quaternion::identity();
}

void Rigidbody::SetPosition(const Vector3& p) {
    if (transform()) transform()->SetPosition(p);
}

void Rigidbody::SetRotation(const Quaternion& q) {
    if (transform()) transform()->SetRotation(q);
}

// A second call before the step replaces the first target. Rotation has its own flag, so either
// can move alone.
void Rigidbody::MovePosition(const Vector3& p) {
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation_ = q.normalized();
    hasMoveRotation_ = true;
}

void Rigidbody::OnEnable() {
    physics_detail::PhysicsWorld::Get().Register(this);
}

void Rigidbody::OnDisable() {
    physics_detail::PhysicsWorld::Get().Unregister(this);
}

void Rigidbody::OnDestroy() {
    physics_detail::PhysicsWorld::Get().Discard(this);
}

Rigidbody::~Rigidbody() {
    // Without state the world is left alone, since Get() would create it on first use.
    if (state_.get()) physics_detail::PhysicsWorld::Get().Discard(this);
}

}  // namespace engine
