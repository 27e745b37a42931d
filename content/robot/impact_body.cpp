#include "content/robot/impact_body.h"

#include "engine/physics/rigidbody.h"
#include "game/combat/wall_stop.h"

namespace content::robot {

void ImpactBody::OnFixedUpdate() {
    if (!body) return;
    engine::Vector3 drift = body->velocity();
    drift.y = 0;  // robots stay on the ground plane
    if (robotBody && drift.sqrMagnitude() > 1e-8f) {
        // The drift places the robot outright, past the contacts that hold it inside: a hard push would
        // carry it through a wall, so the drift ends where the robot meets one.
        const engine::Vector3 from = robotBody->position();
        const engine::Vector3 to = from + drift * engine::Time::fixedDeltaTime;
        const engine::Vector3 end =
            game::StopAtWalls(from, to, game::kRobotWallClearance * robotBody->transform()->lossyScale().x);
        robotBody->SetPosition(end);
        if (end != to) body->SetVelocity(engine::Vector3::zero());
    }
    // Back on the robot; the body keeps its velocity for the next step.
    transform()->SetLocalPosition(restLocalPosition);
}

}  // namespace content::robot
