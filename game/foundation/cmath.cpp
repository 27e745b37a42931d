#include "game/foundation/cmath.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/math/mathf.h"

namespace game {

namespace {

// Rounded to a whole number (halves away from zero) with its digits grouped by commas.
std::string Grouped(double num) {
    std::string digits = fmt::format("{:.0f}", std::round(num));
    const size_t start = digits[0] == '-' ? 1 : 0;
    for (size_t i = digits.size(); i > start + 3; i -= 3) digits.insert(i - 3, ",");
    if (digits == "-0") digits = "0";
    return digits;
}

// Rounded to one decimal (halves away from zero), the decimal dropped when it is 0.
std::string OneDecimal(double num) {
    std::string text = fmt::format("{:.1f}", std::round(num * 10) / 10);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

}  // namespace

float CMath::GetAngle(const engine::Vector3& angle1, const engine::Vector3& angel2) {
    const float denom = std::sqrt(angle1.sqrMagnitude() * angel2.sqrMagnitude());
    float angle = 0;
    if (denom >= 1e-15f)
        angle = std::acos(engine::Mathf::Clamp(engine::Vector3::Dot(angle1, angel2) / denom, -1.f, 1.f)) *
                57.29578f;
    return angle1.z * angel2.x - angle1.x * angel2.z < 0 ? -angle : angle;
}

float CMath::GetPercentage(float number) {
    return 100.f / number;
}

int CMath::GetPercentage(int value, int percentageValue) {
    return static_cast<int>(static_cast<long long>(value) * percentageValue / 100);
}

std::string CMath::FormatNumberWithK(double num) {
    // Dividing infinity never brings it below the thresholds, and NaN fails every comparison.
    if (std::isnan(num)) return "NaN";
    if (std::isinf(num)) return num > 0 ? "Infinity" : "-Infinity";
    if (num >= 100000) return FormatNumberWithK(num / 1000) + "K";
    if (num >= 10000) return OneDecimal(num / 1000) + "K";
    return Grouped(num);
}

std::string CMath::GetIndexPostFix(int index) {
    switch (index) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return std::to_string(index) + "th";
    }
}

}  // namespace game
