#pragma once
// The body that hit pushes go to. A robot's own body has its velocity set by steering and wandering every
// frame, which would swallow a push at once, and the animated hip cannot be a free body. So pushes land on
// a free body of their own, without colliders, and the robot rides that body's drift until its drag has
// spent it.
#include "engine/core/core.h"

namespace engine {
class Rigidbody;
}

namespace content::robot {

class ImpactBody : public engine::Behaviour {
    ENGINE_COMPONENT(ImpactBody)
public:
    engine::Ref<engine::Rigidbody> body;         // dynamic, on this object; takes the pushes
    engine::Ref<engine::Rigidbody> robotBody;    // the robot's own body, moved by the drift
    engine::Vector3 restLocalPosition{0, 0, 0};  // where the body sits on the robot between steps

protected:
    void OnFixedUpdate() override;
};

}  // namespace content::robot
