#pragma once
// Spins its object about its own right axis at a constant rate.
#include "engine/core/core.h"

namespace game {

class XRotation : public engine::Behaviour {
    ENGINE_COMPONENT(XRotation)
public:
    float rotationSpeed = 20;  // degrees per scaled second

protected:
    void OnUpdate() override {
        transform()->Rotate(engine::Vector3::right(), rotationSpeed * engine::Time::deltaTime,
                            engine::Space::Self);
    }
};

}  // namespace game
