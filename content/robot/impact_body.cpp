#include "content/robot/impact_body.h"

#include "engine/physics/rigidbody.h"

namespace content::robot {

void ImpactBody::OnFixedUpdate() {
    if (!body) return;
    engine::Vector3 drift = body->velocity();
    drift.y = 0;  // robots stay on the ground plane
    if (robotBody && drift.sqrMagnitude() > 1e-8f)
        robotBody->SetPosition(robotBody->position() + drift * engine::Time::fixedDeltaTime);
    // Back on the robot; the body keeps its velocity for the next step.
    transform()->SetLocalPosition(restLocalPosition);
}

}  // namespace content::robot
