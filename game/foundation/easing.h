#pragma once
// Easing curves over a 0..1 step: sine and power families, picked by EasingType.
namespace game::Util {

enum class EasingType : int {
    Step = 0,
    Linear = 1,
    Sine = 2,
    Quadratic = 3,
    Cubic = 4,
    Quartic = 5,
    Quintic = 6
};

class Easing {
public:
    // The type's ease-in curve at linearStep; a type outside the enumeration throws std::logic_error.
    static float EaseIn(double linearStep, EasingType type);
    // The type's ease-out curve at linearStep; a type outside the enumeration throws std::logic_error.
    static float EaseOut(double linearStep, EasingType type);
    // The type's ease-in-out curve at linearStep; a type outside the enumeration throws std::logic_error.
    static float EaseInOut(double linearStep, EasingType type);
    // The first type's in-out curve before the half, the second's from the half on.
    static float EaseInOut(double linearStep, EasingType easeInType, EasingType easeOutType);
    // The step pulled toward EaseIn (acceleration > 0) or EaseOut (< 0) by |acceleration|.
    static float Ease(double linearStep, float acceleration, EasingType type);

    class Sine {
    public:
        static float EaseIn(double s);
        static float EaseOut(double s);
        static float EaseInOut(double s);
    };

    class Power {
    public:
        static float EaseIn(double s, int power);
        static float EaseOut(double s, int power);
        static float EaseInOut(double s, int power);
    };
};

}  // namespace game::Util
