#pragma once
// Single-precision angle constants and an unclamped lerp on doubles, used by the easing curves.
namespace game::Util {

class MathHelper {
public:
    static constexpr float Pi = 3.14159274f;
    static constexpr float HalfPi = 1.57079637f;

    // (to - from) * step + from, not clamped to 0..1.
    static float Lerp(double from, double to, double step) {
        return static_cast<float>((to - from) * step + from);
    }
};

}  // namespace game::Util
