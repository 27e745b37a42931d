#pragma once
// Angle, percentage and number-text helpers.
#include <string>

#include "engine/math/vector3.h"

namespace game {

class CMath {
public:
    // Degrees between the two vectors, negative when angel2 lies clockwise of angle1 seen from above.
    static float GetAngle(const engine::Vector3& angle1, const engine::Vector3& angel2);
    // 100 / number (infinite for 0).
    static float GetPercentage(float number);
    // value * percentageValue / 100, truncated toward zero.
    static int GetPercentage(int value, int percentageValue);
    // "9,999" below ten thousand, "12.3K" below a hundred thousand, thousands with a K above; infinities
    // and NaN as they are.
    static std::string FormatNumberWithK(double num);
    // "1st", "2nd", "3rd", otherwise the number followed by "th".
    static std::string GetIndexPostFix(int index);
};

}  // namespace game
