/*
 * A plain value type that stores whatever floats it is given. The arithmetic operators treat alpha
 * like the other channels and clamp nothing, so results may leave [0, 1]; clamping happens just in
 * FromRGBA255, which FromHex goes through, and on the t of Lerp. Apart from stream output
 * everything is constexpr, so colours can be compile-time constants.
 */
#pragma once
// Linear RGBA colour with float channels, normally in [0, 1].
#include <cstdint>
#include <iosfwd>

#include "engine/math/mathf.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Transparent black.
    constexpr Color() = default;
    // Alpha defaults to 1 here but to 0 in the default constructor: Color(0, 0, 0) is opaque
    // black, while Color() is fully transparent.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // A warm yellow rather than pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    // Equal to a default-constructed Color; it differs from black() in alpha alone.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    // From 0xRRGGBBAA.
    static constexpr Color FromHex(uint32_t rgba) {
        // Red sits in the top byte and alpha in the lowest, so 0xFF8000FF gives 255, 128, 0, 255,
        // or about (1, 0.502, 0, 1). A six-digit 0xRRGGBB value would be read one byte off.
        return FromRGBA255(static_cast<int>((rgba >> 24) & 0xFF), static_cast<int>((rgba >> 16) & 0xFF),
                           static_cast<int>((rgba >> 8) & 0xFF), static_cast<int>(rgba & 0xFF));
    }
    // From 0..255 channels; out-of-range values are clamped.
    static constexpr Color FromRGBA255(int r, int g, int b, int a = 255) {
        // Clamping works on the integers before the division, so 300 becomes 1.0 and -5 becomes 0.
        return {Mathf::Clamp(r, 0, 255) / 255.0f, Mathf::Clamp(g, 0, 255) / 255.0f,
                Mathf::Clamp(b, 0, 255) / 255.0f, Mathf::Clamp(a, 0, 255) / 255.0f};
    }

    // a..b by t clamped to [0, 1].
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        // A t of 1.5 returns the end colour, and -1 the start colour.
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        // Extrapolates outside [0, 1]: from 0.2 to 0.8, t = 2 gives 1.4.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Same colour with a different alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Perceived brightness.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

// Two opaque colours add up to an alpha of 2.
constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
// Subtracting one opaque colour from another leaves alpha 0, and channels may go negative.
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
    // White leaves the other colour unchanged; two alphas of 0.5 give 0.25.
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float s) {
    // Alpha is scaled as well, so halving an opaque colour also makes it half transparent;
    // WithAlpha can restore it.
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c) {
    return c * s;
}
// Division by zero yields transparent black instead of infinities.
constexpr Color operator/(const Color& c, float s) {
    // Only an exact zero, of either sign, takes the fallback; a tiny divisor still gives huge
    // channels.
    return s != 0.0f ? Color(c.r / s, c.g / s, c.b / s, c.a / s) : Color();
}
// Approximate: every channel within 1e-5.
constexpr bool operator==(const Color& x, const Color& y) {
    // The tolerance makes equality non-transitive: 0 matches 0.000008, which matches 0.000016, yet
    // 0 does not match 0.000016. A NaN channel makes a colour unequal even to itself.
    return Mathf::Abs(x.r - y.r) < 1e-5f && Mathf::Abs(x.g - y.g) < 1e-5f && Mathf::Abs(x.b - y.b) < 1e-5f &&
           Mathf::Abs(x.a - y.a) < 1e-5f;
}
constexpr bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace engine
