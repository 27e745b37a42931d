#pragma once
// How the brain moves from one virtual camera to the next.
#include "engine/math/mathf.h"

namespace engine {

enum class CameraBlendStyle {
    Cut,        // jump at once
    EaseInOut,  // slow start, slow end
    EaseIn,     // slow start, full speed at the end
    EaseOut,    // full speed at the start, slow end
    HardIn,     // slower start than EaseIn, faster end
    HardOut,    // faster start than EaseOut, slower end
    Linear,     // constant speed
};

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.f;  // seconds of scaled time; 0 or less cuts

    // Weight of the new camera at linear progress t (clamped to [0, 1]); a cut is 1 at once.
    static float Evaluate(CameraBlendStyle style, float t);
};

}  // namespace engine
