#include "engine/camera/camera_blend.h"

namespace engine {

float CameraBlendDefinition::Evaluate(CameraBlendStyle style, float t) {
    t = Mathf::Clamp01(t);
    switch (style) {
        case CameraBlendStyle::Cut:
            return 1.f;
        case CameraBlendStyle::EaseInOut:
            return t * t * (3.f - 2.f * t);
        case CameraBlendStyle::EaseIn:
            return t * t * (2.f - t);  // speed 0 at the start, 1 at the end
        case CameraBlendStyle::EaseOut:
            return t * (1.f + t - t * t);  // speed 1 at the start, 0 at the end
        case CameraBlendStyle::HardIn:
            return t * t * t;
        case CameraBlendStyle::HardOut:
            return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
        case CameraBlendStyle::Linear:
            return t;
    }
    return t;
}

}  // namespace engine
