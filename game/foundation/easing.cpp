/*
 * Maps a linear step to an eased one without keeping any state. The public functions that take an
 * EasingType hand their sine and power variants to ByType, which picks the curve and supplies the
 * exponent. The step is not clamped here, so callers keep it within 0 to 1.
 */
#include "game/foundation/easing.h"

#include <cmath>
#include <stdexcept>

#include "game/foundation/math_helper.h"

namespace game::Util {

namespace {

// -1 for an even power, +1 for an odd one.
double PowerSign(int power) {
    // Lets one formula serve both parities: at s = 0 the term (s - 1)^power is 1 for an even power
    // and -1 for an odd one.
    return power % 2 == 0 ? -1.0 : 1.0;
}

template <typename SineFn, typename PowerFn>
float ByType(double s, EasingType type, SineFn sine, PowerFn power) {
    switch (type) {
        case EasingType::Step:
            return s < 0.5 ? 0.f : 1.f;
        case EasingType::Linear:
            return static_cast<float>(s);
        case EasingType::Sine:
            return sine(s);
        case EasingType::Quadratic:
            return power(s, 2);
        case EasingType::Cubic:
            return power(s, 3);
        case EasingType::Quartic:
            return power(s, 4);
        case EasingType::Quintic:
            return power(s, 5);
    }
    throw std::logic_error("not implemented");
}

}  // namespace

float Easing::EaseIn(double linearStep, EasingType type) {
    return ByType(linearStep, type, Sine::EaseIn, Power::EaseIn);
}

float Easing::EaseOut(double linearStep, EasingType type) {
    return ByType(linearStep, type, Sine::EaseOut, Power::EaseOut);
}

float Easing::EaseInOut(double linearStep, EasingType type) {
    return ByType(linearStep, type, Sine::EaseInOut, Power::EaseInOut);
}

float Easing::EaseInOut(double linearStep, EasingType easeInType, EasingType easeOutType) {
    // Apart from Step, the in-out curves pass through 0.5 at the half, so two different types join
    // there without a jump.
    return linearStep < 0.5 ? EaseInOut(linearStep, easeInType) : EaseInOut(linearStep, easeOutType);
}

float Easing::Ease(double linearStep, float acceleration, EasingType type) {
    // With acceleration 0 the type is not looked at, so an unknown one does not throw here.
    const double eased = acceleration > 0   ? EaseIn(linearStep, type)
                         : acceleration < 0 ? EaseOut(linearStep, type)
                                            : linearStep;
    return MathHelper::Lerp(linearStep, eased, std::fabs(acceleration));
}

float Easing::Sine::EaseIn(double s) {
    // The quarter wave from -1 to 0, lifted by 1 so that it starts flat at 0 and ends at 1.
    return static_cast<float>(std::sin(s * MathHelper::HalfPi - MathHelper::HalfPi) + 1);
}

float Easing::Sine::EaseOut(double s) {
    return static_cast<float>(std::sin(s * MathHelper::HalfPi));
}

float Easing::Sine::EaseInOut(double s) {
    return static_cast<float>((std::sin(s * MathHelper::Pi - MathHelper::HalfPi) + 1) * 0.5);
}

float Easing::Power::EaseIn(double s, int power) {
    return static_cast<float>(std::pow(s, power));
}

float Easing::Power::EaseOut(double s, int power) {
    const double sign = PowerSign(power);
    // For s = 0.5, power 2 gives -(0.25 - 1) = 0.75 and power 3 gives -0.125 + 1 = 0.875.
    return static_cast<float>(sign * (std::pow(s - 1, power) + sign));
}

float Easing::Power::EaseInOut(double s, int power) {
    // Doubling gives each half its own 0 to 1 run: with power 2, s = 0.25 gives 0.5^2 / 2 = 0.125
    // and s = 0.75 gives -0.5 * (0.25 - 2) = 0.875.
    const double u = s * 2;
    if (u < 1) return EaseIn(u, power) * 0.5f;
    const double sign = PowerSign(power);
    // sign / 2 in floating point: as an integer halving it would be 0 and flatten the second half.
    return static_cast<float>(sign / 2 * (std::pow(u - 2, power) + 2 * sign));
}

}  // namespace game::Util
