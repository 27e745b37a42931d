/*
 * Checks vector arithmetic against hand-worked results, with most weight on inputs that have no
 * direction or no unique answer: zero, parallel and opposite vectors, a zero divisor and a bad
 * index. The agreed outcome in such cases is a finite fallback value instead of NaN or a crash.
 * Both == and VectorNear are used, and one test pins how much difference == forgives.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/debug.h"
#include "tests/engine/math/math_test_helpers.h"

namespace engine {
namespace {

using test::VectorNear;

TEST(Vector3Test, CrossAndAnglesFollowTheLeftHandedAxes) {
    EXPECT_TRUE(VectorNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(VectorNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()));
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
    // A zero vector has no direction, so the angle is defined as 0; dividing by its length would
    // give NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    // Same sign as a positive turn about up (yaw), which takes forward to right.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
}

TEST(Vector3Test, NormalizedZeroBelowThresholdAndApproximateEquality) {
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_TRUE(VectorNear(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f)));
    // The tolerance of == lies between these two cases: a difference of about 1e-6 is equal, one
    // of 1e-3 is not.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
    EXPECT_EQ(Vector3(1, 2, 3) / 0.0f, Vector3::zero());
}

TEST(Vector3Test, SlerpHandlesZeroParallelAndOppositeVectors) {
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    // Direction and length are interpolated separately. In the first case the direction turns 45
    // degrees while the length goes from 1 to 3, so halfway is 2. From zero there is no direction
    // to turn, and half of (0, 2, 0) is (0, 1, 0).
    const Case cases[] = {
        {Vector3::forward(), Vector3::right() * 3.0f, 0.5f, Vector3(1, 0, 1).normalized() * 2.0f},
        {Vector3::forward(), Vector3::forward() * 3.0f, 0.5f, Vector3::forward() * 2.0f},  // parallel
        {Vector3::zero(), Vector3::up() * 2.0f, 0.5f, Vector3::up()},                      // zero start
        {Vector3::forward(), Vector3::right(), 2.0f, Vector3::right()},                    // t clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " t " << c.t);
        EXPECT_TRUE(VectorNear(Vector3::Slerp(c.a, c.b, c.t), c.expected));
    }
    // Opposite vectors: halfway is some unit vector perpendicular to both.
    Vector3 mid = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    EXPECT_NEAR(mid.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(mid, Vector3::forward()), 0.0f, 1e-4f);
    EXPECT_TRUE(VectorNear(Vector3::Slerp(Vector3::forward(), Vector3::back(), 1.0f), Vector3::back()));
}

TEST(Vector3Test, RotateTowardsLimitsAngleAndLength) {
    // The last two arguments are separate limits, an angle in radians and a change in length. Of
    // the 90 degrees 30 are used and the length grows from 1 to 2 of 4, giving about (1, 0, 1.73).
    Vector3 step =
        Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 4.0f, 30.0f * Mathf::Deg2Rad, 1.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), step), 30.0f, 1e-3f);
    EXPECT_NEAR(step.magnitude(), 2.0f, 1e-4f);
    EXPECT_GT(step.x, 0.0f);
    // Big enough steps land exactly on the target, without overshoot.
    EXPECT_TRUE(VectorNear(Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 4.0f, 10.0f, 10.0f),
                           Vector3::right() * 4.0f));
    // Zero start: only the length can move.
    EXPECT_TRUE(VectorNear(Vector3::RotateTowards(Vector3::zero(), Vector3::up() * 5.0f, 1.0f, 2.0f),
                           Vector3::up() * 2.0f));
    EXPECT_TRUE(
        VectorNear(Vector3::MoveTowards(Vector3::zero(), Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2.0f, 0)));
}

TEST(Vector3Test, ProjectionReflectionAndClamping) {
    Vector3 v(3, 4, 5);
    // The length of the target must cancel out: 40 / 100 * 10 = 4.
    EXPECT_TRUE(VectorNear(Vector3::Project(v, Vector3::up() * 10.0f), Vector3(0, 4, 0)));
    EXPECT_TRUE(VectorNear(Vector3::ProjectOnPlane(v, Vector3::up()), Vector3(3, 0, 5)));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    // The normal part is reversed: (1, -1, 0) - 2 * (-1) * (0, 1, 0) = (1, 1, 0).
    EXPECT_TRUE(VectorNear(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
    EXPECT_NEAR(Vector3::ClampMagnitude(v, 2.0f).magnitude(), 2.0f, 1e-5f);
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(1, 0, 0), 2.0f), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2, 0, -1)), Vector3(6, 0, -5));
    EXPECT_EQ(Vector3::Min(v, Vector3(4, 0, 5)), Vector3(3, 0, 5));
}

TEST(Vector3Test, BadIndexIsLoggedAndFallsBackToX) {
    Debug::ClearLines();
    Vector3 v(7, 8, 9);
    EXPECT_FLOAT_EQ(v[2], 9.0f);
    EXPECT_FLOAT_EQ(v[3], 7.0f);
    EXPECT_TRUE(Debug::Contains("out of range"));
}

TEST(Vector3Test, ConversionsAndFormatting) {
    Vector3 v(Vector2(1, 2));
    EXPECT_EQ(v, Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(1, 2, 3).xy(), Vector2(1, 2));
    // 2.25 is exact in binary, so one decimal is a tie and rounds to the even digit, 2.2.
    EXPECT_EQ(fmt::format("{:.1f}", Vector3(1, 2.25f, -3)), "(1.0, 2.2, -3.0)");
    std::ostringstream os;
    os << Vector2(0.5f, 1);
    EXPECT_EQ(os.str(), "(0.5, 1)");
}

}  // namespace
}  // namespace engine
