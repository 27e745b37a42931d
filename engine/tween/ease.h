#pragma once
// Easing curves: map linear progress in [0, 1] to eased progress (0 at 0, 1 at 1; back, elastic and bounce
// leave [0, 1] in between).
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The overshoot of the back eases when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;
// What a tween eases with unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t (clamped to [0, 1]); overshoot only shapes the back eases.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

// Name of an ease as written in code ("OutBack"); "Unknown" for a value outside the enum.
std::string_view EaseName(Ease ease);

}  // namespace engine
