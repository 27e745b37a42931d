/*
 * Builds, combines, applies and takes apart 4x4 transforms stored column by column. The builders
 * start from the default identity, or from zero() for a perspective projection, and fill in just
 * the elements that differ. Matrices act on column vectors, so in a product the right-hand factor
 * applies first. Inverse and determinant share one cofactor routine, while rotation() and
 * lossyScale() split a TRS matrix so that the two agree about mirroring. Bad indices and
 * degenerate projection arguments are logged and answered with a fallback value.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

#include "engine/core/debug.h"

namespace engine {

namespace {
bool ValidIndex(int i) {
    return i >= 0 && i < 4;
}
}  // namespace

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 r;
    // A default-constructed matrix is the identity, so its diagonal has to be cleared.
    for (float& e : r.m) e = 0.0f;
    return r;
}

float& Matrix4x4::operator()(int row, int col) {
    if (!ValidIndex(row) || !ValidIndex(col)) {
        Debug::LogErrorf("Matrix4x4: element ({}, {}) is out of range", row, col);
        // The function must return a reference to something, so a bad index gets the first
        // element.
        return m[0];
    }
    // Row 1, column 3 is m[13], the y translation.
    return m[col * 4 + row];
}

float Matrix4x4::operator()(int row, int col) const {
    // The cast lets both overloads share one bounds check; nothing is written, and the element is
    // returned by value.
    return const_cast<Matrix4x4&>(*this)(row, col);
}

Vector4 Matrix4x4::GetColumn(int col) const {
    if (!ValidIndex(col)) {
        Debug::LogErrorf("Matrix4x4: column {} is out of range", col);
        return Vector4();
    }
    return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
}

void Matrix4x4::SetColumn(int col, const Vector4& v) {
    if (!ValidIndex(col)) {
        Debug::LogErrorf("Matrix4x4: column {} is out of range", col);
        return;
    }
    m[col * 4] = v.x;
    m[col * 4 + 1] = v.y;
    m[col * 4 + 2] = v.z;
    m[col * 4 + 3] = v.w;
}

Vector4 Matrix4x4::GetRow(int row) const {
    if (!ValidIndex(row)) {
        Debug::LogErrorf("Matrix4x4: row {} is out of range", row);
        return Vector4();
    }
    // Neighbours in a row sit four floats apart: row 1 is m[1], m[5], m[9], m[13].
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    if (!ValidIndex(row)) {
        Debug::LogErrorf("Matrix4x4: row {} is out of range", row);
        return;
    }
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = v.w;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The formulas below hold for unit quaternions only; normalizing accepts other lengths and
    // turns a zero quaternion into the identity.
    Quaternion q = rotation.normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Each column is the image of one axis. For 90 degrees about y, yy and wy are 0.5, so column 2
    // becomes (1, 0, 0): forward turns to right.
    r.m[0] = 1.0f - 2.0f * (yy + zz);
    r.m[1] = 2.0f * (xy + wz);
    r.m[2] = 2.0f * (xz - wy);
    r.m[4] = 2.0f * (xy - wz);
    r.m[5] = 1.0f - 2.0f * (xx + zz);
    r.m[6] = 2.0f * (yz + wx);
    r.m[8] = 2.0f * (xz + wy);
    r.m[9] = 2.0f * (yz - wx);
    r.m[10] = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r;
    r.m[12] = v.x;
    r.m[13] = v.y;
    r.m[14] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r;
    r.m[0] = v.x;
    r.m[5] = v.y;
    r.m[10] = v.z;
    return r;
}

// Multiplying the rotation's columns by the scale factors gives R * S without a matrix product.
// The translation goes into column 3, which the scaling does not touch.
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    Matrix4x4 r = Rotate(rot);
    for (int i = 0; i < 3; ++i) {
        r.m[i] *= scale.x;
        r.m[4 + i] *= scale.y;
        r.m[8 + i] *= scale.z;
    }
    r.m[12] = pos.x;
    r.m[13] = pos.y;
    r.m[14] = pos.z;
    return r;
}

// When to equals from, LookRotation gets a zero direction and returns identity, leaving a plain
// translation.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::LookAtView(const Vector3& eye, const Quaternion& rot) {
    // Inverse of a rigid transform: transposed rotation, rotated negative translation.
    Matrix4x4 r = Rotate(rot).transpose();
    // r holds only the transposed rotation here, so this is the eye in view axes. With no rotation
    // and eye (0, 0, -10), m[14] becomes 10 and the world origin lies 10 in front of the camera.
    Vector3 t = r.MultiplyVector(eye);
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    float tanHalf = std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    // These cases would divide by zero or spread NaN through the matrix; the finite test also
    // catches a NaN or infinite fov.
    if (aspect == 0.0f || zNear == zFar || tanHalf == 0.0f || !std::isfinite(tanHalf)) {
        Debug::LogErrorf("Matrix4x4::Perspective: invalid fov {} aspect {} near {} far {}", fovDeg, aspect,
                         zNear, zFar);
        return identity();
    }
    float f = 1.0f / tanHalf;
    // Starting from zero keeps element (3, 3) at 0, so the resulting w is the view depth alone.
    Matrix4x4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Same as the usual GL projection with the z column negated, because the camera looks down +z.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    // For near 1 and far 3 the two terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3
    // / 3 = 1.
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = 1.0f;
    return r;
}

// Each axis is scaled to length 2 and then shifted: left 0 and right 800 give 0.0025 and -1, so 0
// maps to -1 and 800 to 1. Only equal bounds are rejected; swapped ones flip that axis.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) {
        Debug::LogErrorf("Matrix4x4::Ortho: empty box {} {} {} {} {} {}", left, right, bottom, top, zNear,
                         zFar);
        return identity();
    }
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 v = *this * Vector4(p, 1.0f);
    // Under Perspective, a point level with the camera (view z of 0) ends up here.
    if (v.w == 0.0f) return v.xyz();
    return {v.x / v.w, v.y / v.w, v.z / v.w};
}

// Agrees with MultiplyPoint as long as the bottom row is 0 0 0 1; use that one for projections.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m[col * 4 + row] = m[row * 4 + col];
    return r;
}

namespace {
// Cofactor expansion; works on either storage order because inverse and transpose commute.
float Cofactors(const float* a, float* inv) {
    // Fills inv with the adjugate, the inverse before division by the determinant. inv must not
    // overlap a, because a is read until the end.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along a[0..3] with their matching cofactors to get the determinant.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}
}  // namespace

float Matrix4x4::determinant() const {
    float inv[16];
    return Cofactors(m, inv);
}

Matrix4x4 Matrix4x4::inverse() const {
    float inv[16];
    float det = Cofactors(m, inv);
    // The zero test is exact, so small scales still invert: a uniform 0.001 has a determinant near
    // 1e-9.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

namespace {
// Triple product of the first three columns; a negative result means the axes are mirrored.
float Det3(const Matrix4x4& a) {
    Vector3 c0(a.m[0], a.m[1], a.m[2]), c1(a.m[4], a.m[5], a.m[6]), c2(a.m[8], a.m[9], a.m[10]);
    return Vector3::Dot(Vector3::Cross(c0, c1), c2);
}
}  // namespace

Quaternion Matrix4x4::rotation() const {
    // LookRotation normalizes the z column and rebuilds the x axis by cross product, so scale and
    // any mirroring drop out. Column 0 is not read.
    return Quaternion::LookRotation(Vector3(m[8], m[9], m[10]), Vector3(m[4], m[5], m[6]));
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 s(Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
              Vector3(m[8], m[9], m[10]).magnitude());
    // Scale (1, -1, 1) reads back as (-1, 1, 1) with a 180 degree turn about z, which multiplies
    // out to the same matrix. Two negative scales cancel and read back positive.
    if (Det3(*this) < 0.0f) s.x = -s.x;
    return s;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of a times column of b. The sums go into a separate matrix, so assigning the
            // result back to an operand works.
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// The tolerance is absolute: near 1000, adjacent floats are already about 6e-5 apart, so elements
// that large must match exactly.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) >= 1e-5f) return false;
    return true;
}

}  // namespace engine
