#pragma once
// A camera pose: what virtual cameras compute and the brain blends and writes to the camera.
#include "engine/math/math.h"

namespace engine {

struct CameraPose {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.f;

    // Position and field of view linearly, rotation along the short arc.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace engine
