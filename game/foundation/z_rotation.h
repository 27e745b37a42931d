#pragma once
// Spins its object about the forward axis at a constant rate (the boomerang's blade).
#include "engine/core/core.h"

namespace game {

class ZRotation : public engine::Behaviour {
    ENGINE_COMPONENT(ZRotation)
public:
    float rotationSpeed = 20;  // degrees per scaled second
    bool isSelf = false;       // about the object's own forward axis; else about world (0, 0, 1)

protected:
    void OnUpdate() override;
};

}  // namespace game
