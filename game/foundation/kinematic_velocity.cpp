#include "game/foundation/kinematic_velocity.h"

namespace game {

void KinematicVelocity::OnUpdate() {
    const engine::Vector3 position = transform()->position();
    const float dt = engine::Time::deltaTime;
    // A frozen frame (time scale 0) has no motion to tell, rather than a division by zero.
    const engine::Vector3 moved = dt > 0 ? (position - oldpos) / dt : engine::Vector3::zero();
    velocity = moved.magnitude() > 0.00001f ? moved.normalized() : engine::Vector3::zero();
    oldpos = position;
    newpos = position;
}

}  // namespace game
