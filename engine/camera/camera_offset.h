#pragma once
// Extension of a virtual camera (a component on the same object): moves the computed camera by offset along
// the camera's own axes (x right, y up, z forward), after following and aiming.
#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace engine {

class CameraOffset : public Behaviour {
    ENGINE_COMPONENT(CameraOffset)
public:
    Vector3 offset{0.f, 0.f, 0.f};  // local to the camera; negative z pulls it back
};

}  // namespace engine
