/*
 * Mixes two camera poses; weights at or beyond either end return that pose exactly, which avoids
 * rounding and overshoot.
 */
#include "engine/camera/camera_pose.h"

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    if (t >= 1.f) return b;
    if (t <= 0.f) return a;
    CameraPose out;
    out.position = Vector3::Lerp(a.position, b.position, t);
    out.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
    out.fieldOfView = Mathf::Lerp(a.fieldOfView, b.fieldOfView, t);
    return out;
}

}  // namespace engine
