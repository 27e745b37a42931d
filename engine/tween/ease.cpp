/*
 * Maps a progress value to an eased one, where 0 gives 0 and 1 gives 1 for every curve.
 * EvaluateEase clamps the input, settles both ends and then picks a formula. Most in-out curves
 * are built by InOut from their "in" formula, and the bounce family comes from OutBounce alone.
 * Back and elastic curves leave the 0 to 1 range on the way, so callers must not assume a bounded
 * result. There is no shared state.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas with the same steepness n, which is d squared, so that each arc meets the next at
// exactly 1. Their low points are 0, 0.75, 0.9375 and 0.984375. For t = 0.5 the second arc
// applies: the offset from its centre is -0.125 / 2.75, which gives 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Shared in-out shape: the "in" curve on the first half, mirrored on the second.
template <typename In>
float InOut(float t, In in) {
    // With a squared curve, 0.25 gives 0.5 * 0.5 * 0.5 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
    // The halves join at 0.5 only if in(1) is 1.
    return t < 0.5f ? in(2.f * t) * 0.5f : 1.f - in(2.f - 2.f * t) * 0.5f;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
    t = Mathf::Clamp01(t);
    // The ends are returned exactly because some formulas miss them: InExpo would start at 2^-10,
    // about 0.001, and OutExpo would stop as far short of 1.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // Only the three Back curves use the overshoot.
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            return InOut(t, [](float u) { return u * u; });
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return InOut(t, [](float u) { return u * u * u; });
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.f - std::pow(1.f - t, 4.f);
        case Ease::InOutQuart:
            return InOut(t, [](float u) { return u * u * u * u; });
        case Ease::InQuint:
            return std::pow(t, 5.f);
        case Ease::OutQuint:
            return 1.f - std::pow(1.f - t, 5.f);
        case Ease::InOutQuint:
            return InOut(t, [](float u) { return std::pow(u, 5.f); });
        case Ease::InExpo:
            return std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return InOut(t, [](float u) { return std::pow(2.f, 10.f * (u - 1.f)); });
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return InOut(t, [](float u) { return 1.f - std::sqrt(1.f - u * u); });
        case Ease::InBack:
            // Goes below 0 first when s is positive: with s = 2 and t = 0.5 it gives 0.25 * (1.5 -
            // 2) = -0.125. With s = 0 it is a plain cubic.
            return t * t * ((s + 1.f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.f;
            // InBack turned around: with s = 2 and t = 0.5 it gives 1.125, above the target before
            // settling.
            return u * u * ((s + 1.f) * u + s) + 1.f;
        }
        case Ease::InOutBack: {
            const float k = s * 1.525f;  // the usual widening so the in-out curve overshoots like the others
            return InOut(t, [k](float u) { return u * u * ((k + 1.f) * u - k); });
        }
        case Ease::InElastic: {
            constexpr float period = 0.3f;
            const float u = t - 1.f;
            // The quarter-period shift puts the sine at -1 when u is 0, so the curve lands on 1.
            // On the way it swings below 0, for example to about -0.354 at t = 0.85.
            return -std::pow(2.f, 10.f * u) * std::sin((u - period / 4.f) * (2.f * kPi) / period);
        }
        case Ease::OutElastic: {
            constexpr float period = 0.3f;
            return std::pow(2.f, -10.f * t) * std::sin((t - period / 4.f) * (2.f * kPi) / period) + 1.f;
        }
        case Ease::InOutElastic: {
            constexpr float period = 0.45f;
            return InOut(t, [](float u) {
                const float v = u - 1.f;
                return -std::pow(2.f, 10.f * v) * std::sin((v - period / 4.f) * (2.f * kPi) / period);
            });
        }
        case Ease::InBounce:
            // The bounce run backwards and upside down, so t = 0.5 gives 1 - 0.765625 = 0.234375.
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float u) { return 1.f - OutBounce(1.f - u); });
    }
    return t;  // a value outside the enum eases linearly
}

std::string_view EaseName(Ease ease) {
    // Indexed by the enum's numeric value, so the order must follow the Ease declaration; a value
    // inserted there needs its name at the same position here.
    static constexpr std::string_view kNames[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    // The unsigned cast turns a negative value into a huge index, so the single upper bound check
    // catches both directions.
    const auto i = static_cast<size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : std::string_view("Unknown");
}

}  // namespace engine
