#pragma once
// Spins its object about its own forward axis at a constant rate.
#include "engine/core/core.h"

namespace game {

class SimpleRotation : public engine::Behaviour {
    ENGINE_COMPONENT(SimpleRotation)
public:
    float rotationSpeed = 20;  // degrees per scaled second

protected:
    void OnUpdate() override {
        transform()->Rotate(engine::Vector3::forward(), rotationSpeed * engine::Time::deltaTime,
                            engine::Space::Self);
    }
};

}  // namespace game
