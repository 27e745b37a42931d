/*
 * Builds matrices from known parts and checks products, mapped points and the parts read back from
 * them. Vectors and rotations are compared through the VectorNear and SameRotation helpers, whole
 * matrices through their own ==. The state the code shares is the debug log, which the last test
 * clears, fills by passing bad arguments and then searches.
 */
#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "tests/engine/math/math_test_helpers.h"

namespace engine {
namespace {

using test::SameRotation;
using test::VectorNear;

TEST(Matrix4x4Test, TrsTimesInverseIsIdentity) {
    // The cases cover a rotated uneven scale, a mirrored x and a projection. The projection's
    // bottom row is not 0, 0, 0, 1, so an inverse that assumed an affine matrix would fail there.
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS(Vector3(1, -2, 3), Quaternion::Euler(10, 200, -35), Vector3(2, 0.5f, 3)),
        Matrix4x4::TRS(Vector3(-50, 7, 0.25f), Quaternion::Euler(89, 0, 45), Vector3(-1, 1, 1)),
        Matrix4x4::Perspective(60, 1.5f, 0.1f, 100),
    };
    for (const Matrix4x4& m : cases) {
        SCOPED_TRACE(testing::Message() << m);
        EXPECT_EQ(m * m.inverse(), Matrix4x4::identity());
        EXPECT_EQ(m.inverse() * m, Matrix4x4::identity());
    }
    // Flattening y makes the determinant 1 * 0 * 1 = 0. No inverse exists, and the agreed answer
    // is the zero matrix.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
    Vector3 pos(10, 0, 0);
    Quaternion rot = Quaternion::Euler(0, 90, 0);
    Vector3 scale(2, 3, 4);
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    Vector3 p(1, 1, 1);
    // Traced: scaling gives (2, 3, 4), the yaw of 90 turns that into (4, 3, -2), and the
    // translation ends at (14, 3, -2).
    EXPECT_TRUE(VectorNear(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(VectorNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p)));
    EXPECT_TRUE(VectorNear(m.MultiplyVector(Vector3::forward()), Vector3::right() * 4.0f));
    EXPECT_EQ(m, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale));
    // Column-major storage: translation sits in elements 12..14.
    EXPECT_FLOAT_EQ(m.m[12], 10.0f);
    EXPECT_FLOAT_EQ(m(0, 3), 10.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(10, 0, 0, 1));
    // Decomposition gives the parts back, including a mirrored x.
    EXPECT_TRUE(VectorNear(m.GetPosition(), pos));
    EXPECT_TRUE(SameRotation(m.rotation(), rot));
    EXPECT_TRUE(VectorNear(m.lossyScale(), scale));
    // One negative scale flips handedness, which no rotation can express, so the minus sign must
    // come back in the scale and leave the rotation as given.
    Matrix4x4 mirrored = Matrix4x4::TRS(pos, Quaternion::Euler(30, 60, 10), Vector3(-2, 1, 1));
    EXPECT_TRUE(SameRotation(mirrored.rotation(), Quaternion::Euler(30, 60, 10)));
    EXPECT_TRUE(VectorNear(mirrored.lossyScale(), Vector3(-2, 1, 1)));
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_FLOAT_EQ(m.transpose()(3, 0), 10.0f);
}

TEST(Matrix4x4Test, CameraViewAndPerspectiveMapInFrontPointsIntoClipSpace) {
    Vector3 eye(5, 2, -10);
    Quaternion rot = Quaternion::Euler(10, 30, 0);
    Matrix4x4 view = Matrix4x4::LookAtView(eye, rot);
    EXPECT_EQ(view, Matrix4x4::TRS(eye, rot, Vector3::one()).inverse());
    Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 100);
    Matrix4x4 viewProj = proj * view;

    // Straight ahead lands in the centre; right of the camera goes right, above goes up.
    Vector3 ahead = viewProj.MultiplyPoint(eye + rot * Vector3(0, 0, 20));
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    EXPECT_GT(viewProj.MultiplyPoint(eye + rot * Vector3(1, 0, 20)).x, 0.0f);
    EXPECT_GT(viewProj.MultiplyPoint(eye + rot * Vector3(0, 1, 20)).y, 0.0f);
    // Near and far planes hit the ends of the depth range; points behind get negative w.
    EXPECT_NEAR(viewProj.MultiplyPoint(eye + rot * Vector3(0, 0, 0.3f)).z, -1.0f, 1e-4f);
    EXPECT_NEAR(viewProj.MultiplyPoint(eye + rot * Vector3(0, 0, 100)).z, 1.0f, 1e-3f);
    // Takes w from the plain product, because MultiplyPoint has already divided by it and the sign
    // would be lost.
    EXPECT_LT((viewProj * Vector4(eye + rot * Vector3::back(), 1.0f)).w, 0.0f);
    // The top edge of the vertical field of view maps to y = 1.
    float halfFov = 30.0f * Mathf::Deg2Rad;
    // At depth 7 the edge is 7 * tan(30 degrees), about 4.04 high. The aspect ratio affects x
    // only.
    EXPECT_NEAR(proj.MultiplyPoint(Vector3(0, std::tan(halfFov) * 7.0f, 7.0f)).y, 1.0f, 1e-4f);
}

TEST(Matrix4x4Test, OrthoAndBadArguments) {
    Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0, 10);
    EXPECT_TRUE(VectorNear(ortho.MultiplyPoint(Vector3(4, 2, 10)), Vector3(1, 1, 1)));
    EXPECT_TRUE(VectorNear(ortho.MultiplyPoint(Vector3(-4, -2, 0)), Vector3(-1, -1, -1)));
    // Lines left in the log could satisfy the Contains checks below without this test having
    // logged anything.
    Debug::ClearLines();
    // An aspect of 0, like the equal left and right below, would mean dividing by zero; identity
    // is returned instead.
    EXPECT_EQ(Matrix4x4::Perspective(60, 0, 0.1f, 10), Matrix4x4::identity());
    EXPECT_EQ(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), Matrix4x4::identity());
    Matrix4x4 m;
    EXPECT_FLOAT_EQ(m(4, 0), 1.0f);
    EXPECT_EQ(m.GetRow(-1), Vector4());
    EXPECT_TRUE(Debug::Contains("Perspective"));
    EXPECT_TRUE(Debug::Contains("out of range"));
}

}  // namespace
}  // namespace engine
