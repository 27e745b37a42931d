#pragma once
// 3D vector in the y-up, z-forward, x-right (left-handed) world.
#include <iosfwd>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // From a Vector2 with z = 0; the reverse is xy().
    constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Component 0..2; any other index is logged and reads x.
    float& operator[](int i) {
        if (i == 1) return y;
        if (i == 2) return z;
        if (i != 0) math_detail::ReportBadIndex("Vector3", i);
        return x;
    }
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Unit-length copy; zero for vectors shorter than 1e-5.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Usual cross formula: Cross(right, up) == forward, Cross(up, forward) == right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    // a..b by t clamped to [0, 1].
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Any unit vector perpendicular to v (v need not be normalised; zero v gives right()).
    static Vector3 AnyPerpendicular(const Vector3& v);
    // Rotates direction and blends length; t clamped. Zero and opposite vectors are handled.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Step towards target by at most maxDistanceDelta without overshooting.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Turns current towards target by at most maxRadiansDelta and moves its length by at most
    // maxMagnitudeDelta; never overshoots. Zero vectors fall back to MoveTowards.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Unsigned angle in degrees between the directions; 0 if either is zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        return Mathf::Acos(Dot(from, to) / denom) * Mathf::Rad2Deg;
    }
    // Angle in degrees; positive when a positive Quaternion::AngleAxis turn about axis takes from
    // towards to (SignedAngle(forward, right, up) == 90).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // Part of v along onNormal; zero if onNormal is zero.
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sqr = Dot(onNormal, onNormal);
        if (sqr < 1e-15f) return zero();
        float s = Dot(v, onNormal) / sqr;
        return {onNormal.x * s, onNormal.y * s, onNormal.z * s};
    }
    // v with its part along planeNormal removed.
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // Mirror inDirection off a plane with the given unit normal.
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& normal) {
        float s = -2.0f * Dot(normal, inDirection);
        return {normal.x * s + inDirection.x, normal.y * s + inDirection.y, normal.z * s + inDirection.z};
    }
    // Copy shortened to at most maxLength.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        if (v.sqrMagnitude() <= maxLength * maxLength) return v;
        Vector3 n = v.normalized();
        return {n.x * maxLength, n.y * maxLength, n.z * maxLength};
    }
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(const Vector3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, const Vector3& v) {
    return {v.x * s, v.y * s, v.z * s};
}
// Division by zero yields the zero vector instead of infinities.
constexpr Vector3 operator/(const Vector3& v, float s) {
    return s != 0.0f ? Vector3(v.x / s, v.y / s, v.z / s) : Vector3();
}
constexpr Vector3& operator+=(Vector3& a, const Vector3& b) {
    return a = a + b;
}
constexpr Vector3& operator-=(Vector3& a, const Vector3& b) {
    return a = a - b;
}
constexpr Vector3& operator*=(Vector3& a, float s) {
    return a = a * s;
}
constexpr Vector3& operator/=(Vector3& a, float s) {
    return a = a / s;
}
// Approximate: squared distance below 1e-10.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

inline Vector3 Vector3::AnyPerpendicular(const Vector3& v) {
    // Cross with the axis least aligned with v keeps the result well conditioned.
    Vector3 axis = Mathf::Abs(v.x) < 0.9f * v.magnitude() ? right() : up();
    Vector3 p = Cross(v, axis).normalized();
    return p.sqrMagnitude() > 0.0f ? p : right();
}

inline Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float ma = a.magnitude();
    float mb = b.magnitude();
    if (ma < 1e-5f || mb < 1e-5f) return LerpUnclamped(a, b, t);
    Vector3 da = a / ma;
    Vector3 db = b / mb;
    float length = ma + (mb - ma) * t;
    float cosine = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
    if (cosine > 0.9999f) return LerpUnclamped(da, db, t).normalized() * length;
    // Opposite directions have no unique plane; turn about any perpendicular.
    Vector3 ortho = cosine < -0.9999f ? AnyPerpendicular(da) : (db - da * cosine).normalized();
    float theta = std::acos(cosine) * t;
    return (da * std::cos(theta) + ortho * std::sin(theta)) * length;
}

inline Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sqr = d.sqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + d * (maxDistanceDelta / Mathf::Sqrt(sqr));
}

inline Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                      float maxMagnitudeDelta) {
    float mc = current.magnitude();
    float mt = target.magnitude();
    if (mc < 1e-5f || mt < 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    float length = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
    Vector3 dc = current / mc;
    Vector3 dt = target / mt;
    float angle = Mathf::Acos(Dot(dc, dt));
    float t = angle > 1e-6f ? Mathf::Min(1.0f, maxRadiansDelta / angle) : 1.0f;
    return SlerpUnclamped(dc, dt, t).normalized() * length;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v);

}  // namespace engine
