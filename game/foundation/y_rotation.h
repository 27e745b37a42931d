#pragma once
// Spins its object about its own up axis; a part on the assembly screen stops it while it is dragged.
#include "engine/core/core.h"

namespace game {

class YRotation : public engine::Behaviour {
    ENGINE_COMPONENT(YRotation)
public:
    float rotationSpeed = 20;  // degrees per scaled second

protected:
    void OnUpdate() override {
        transform()->Rotate(engine::Vector3::up(), rotationSpeed * engine::Time::deltaTime,
                            engine::Space::Self);
    }
};

}  // namespace game
