#pragma once
// What SimpleRotation, XRotation and YRotation share: a constant spin about one of the object's own axes.
#include "engine/core/core.h"

namespace game {

template <engine::Vector3 (*Axis)()>
class AxisRotation : public engine::Behaviour {
public:
    float rotationSpeed = 20;  // degrees per scaled second

protected:
    // Turns the object about its own Axis by one frame's spin.
    void OnUpdate() override {
        transform()->Rotate(Axis(), rotationSpeed * engine::Time::deltaTime, engine::Space::Self);
    }
};

}  // namespace game
