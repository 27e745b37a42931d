#pragma once
// 4x4 float matrix, column-major like GL: element (row, col) is m[col * 4 + row], so m can be
// uploaded with glUniformMatrix4fv(..., GL_FALSE, m).
//
// Cameras: the world is left-handed (x right, y up, z forward) and so is view space, where the
// camera looks down +z. Build the view matrix with LookAtView(cameraPosition, cameraRotation),
// which equals TRS(cameraPosition, cameraRotation, one()).inverse(). Perspective and Ortho map
// view space straight to GL clip space (x right, y up, depth -1 at near .. +1 at far) with no
// mirroring, so a triangle keeps on screen the winding it shows the camera in the world.
#include <iosfwd>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4x4 {
    // Identity by default.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return Matrix4x4(); }
    static Matrix4x4 zero();

    // Element at row, col (0..3); a bad index is logged and reads element (0, 0).
    float& operator()(int row, int col);
    float operator()(int row, int col) const;

    // Column or row 0..3; a bad index is logged (reads give zero, writes are ignored).
    Vector4 GetColumn(int col) const;
    void SetColumn(int col, const Vector4& v);
    Vector4 GetRow(int row) const;
    void SetRow(int row, const Vector4& v);

    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Scale(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    // Object-to-world matrix at from, facing to (like TRS with LookRotation).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up());
    // World-to-view matrix for a camera at eye with rotation rot (view space looks down +z).
    static Matrix4x4 LookAtView(const Vector3& eye, const Quaternion& rot);
    // Projection for a camera looking down +z: vertical fov in degrees, GL depth -1 at near, +1 at far.
    // Invalid arguments (aspect 0, near == far, fov 0) are logged and give identity.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // Orthographic box to GL clip space, depth -1 at zNear, +1 at zFar along +z.
    // Empty ranges are logged and give identity.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // Full transform with perspective divide (no divide when w is 0).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: ignores the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Direction transform: upper 3x3 only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    float determinant() const;
    // Inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

    // Translation part.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation of a TRS matrix (scale removed; a mirrored matrix puts the mirror in lossyScale().x).
    Quaternion rotation() const;
    // Per-axis scale of a TRS matrix: lengths of the first three columns, x negated when mirrored.
    Vector3 lossyScale() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
// Approximate: every element within 1e-5.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace engine
