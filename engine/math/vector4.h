/*
 * Four-float value type with component-wise arithmetic, for data that carries a w beside a
 * Vector3. Most operations return a new value, while Normalize, the compound operators and the
 * non-const index operator work on the object itself. The compound operators and Lerp build on the
 * plain operators and LerpUnclamped, so a change to those reaches both.
 */
#pragma once
// 4D vector: homogeneous points and matrix columns.
#include <iosfwd>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // From a Vector3; pass w = 1 for a point, 0 for a direction.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3). Divide by w
    // first where a projected point is wanted.
    constexpr Vector3 xyz() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Component 0..3; any other index is logged and reads x.
    float& operator[](int i) {
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        if (i != 0) math_detail::ReportBadIndex("Vector4", i);
        return x;
    }
    // Casting const away is sound here because the other overload only reads the components and
    // the result is copied out.
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    // w counts towards the length, so the point (3, 4, 0, 1) gives 26 rather than 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Unit-length copy; zero for vectors shorter than 1e-5.
    Vector4 normalized() const {
        float m = magnitude();
        // A NaN length fails this comparison too, so it also gives zero.
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    // a..b by t clamped to [0, 1].
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(const Vector4& v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& v) {
    return v * s;
}
// Division by zero yields the zero vector instead of infinities.
constexpr Vector4 operator/(const Vector4& v, float s) {
    // Only an exact zero is caught; a tiny divisor can still overflow to infinity.
    return s != 0.0f ? Vector4(v.x / s, v.y / s, v.z / s, v.w / s) : Vector4();
}
constexpr Vector4& operator+=(Vector4& a, const Vector4& b) {
    return a = a + b;
}
constexpr Vector4& operator-=(Vector4& a, const Vector4& b) {
    return a = a - b;
}
constexpr Vector4& operator*=(Vector4& a, float s) {
    return a = a * s;
}
constexpr Vector4& operator/=(Vector4& a, float s) {
    return a = a / s;
}
// Approximate: squared distance below 1e-10.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // The tolerance is absolute, about 1e-5 at any scale, and equality is not transitive, so do
    // not pair it with exact hashing.
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace engine
