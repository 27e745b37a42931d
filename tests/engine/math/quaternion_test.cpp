/*
 * Pins down the rotation conventions: which way each Euler angle turns, the order they combine in,
 * and which angles come back out. It then checks that looking, interpolating, stepping and
 * normalising give usable results for zero, parallel and opposite inputs. Where several
 * quaternions or angle triples describe one rotation, the tests compare the rotation or the vector
 * it turns, not the components.
 */
#include <gtest/gtest.h>

#include "tests/engine/math/math_test_helpers.h"

namespace engine {
namespace {

using test::SameRotation;
using test::VectorNear;

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    EXPECT_TRUE(VectorNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(VectorNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(VectorNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
    // Yaw theta turns forward to (sin theta, 0, cos theta).
    float theta = 30.0f * Mathf::Deg2Rad;
    EXPECT_TRUE(VectorNear(Quaternion::Euler(0, 30, 0) * Vector3::forward(),
                           Vector3(std::sin(theta), 0, std::cos(theta))));
    // The order is Ry * Rx * Rz, which differs from other orders for combined angles.
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) *
                          Quaternion::AngleAxis(25, Vector3::right()) *
                          Quaternion::AngleAxis(70, Vector3::forward());
    // The arguments run x, y, z while the product above is written y, x, z. The rightmost factor
    // acts first, so the roll of 70 comes before the pitch of 25 and the yaw of 40.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25, 40, 70), composed));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(Vector3(25, 40, 70)), composed));
    // Pitch 90 then yaw 90: forward first points down, yaw keeps it down; right turns to back.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    EXPECT_TRUE(VectorNear(q * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(VectorNear(q * Vector3::right(), Vector3::back()));
}

TEST(QuaternionTest, EulerAnglesRoundTripNormalised) {
    struct Case {
        Vector3 in, out;
    };
    // Without full turns, these pitches lie between -90 and 90, so the same triple comes back,
    // shifted into 0 to 360: -80 reads as 280, and -725 + 3 * 360 = 355. Steeper pitches come back
    // as a different triple and have their own test.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{45, 400, 0}, {45, 40, 0}},
        {{0, -90, 720}, {0, 270, 0}},
        {{80, 170, -170}, {80, 170, 190}},
        {{-80, 359, 1}, {280, 359, 1}},
        {{370, 0, 0}, {10, 0, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{89, 10, 20}, {89, 10, 20}},
        {{30, -725, 15.5f}, {30, 355, 15.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.in);
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // DeltaAngle measures the short way round, so 359.99 counts as 0.01 away from an
            // expected 0 instead of nearly a full turn.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 0.02f) << "component " << i << " of " << e;
        }
    }
}

TEST(QuaternionTest, EulerAnglesRebuildTheSameRotationEvenPastVertical) {
    // Past vertical, another triple describes the same rotation: (120, 30, 40) equals (60, 210,
    // 220). At exactly 90 only yaw minus roll matters, so (90, 30, 40) equals (90, 350, 0). Hence
    // the checks compare rotations and only the range of the pitch.
    const Vector3 inputs[] = {{120, 30, 40}, {90, 30, 40}, {-90, 10, 50}, {200, -100, 300}, {91, 0, 0}};
    for (const Vector3& in : inputs) {
        SCOPED_TRACE(testing::Message() << "Euler" << in);
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f)) << e;
        EXPECT_TRUE(e.x <= 90.01f || e.x >= 269.99f) << e;
    }
}

TEST(QuaternionTest, LookRotationAndFromTo) {
    // A zero forward means "no change".
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // World up gives no roll reference when looking straight down. The expected answer has no yaw
    // or roll, which leaves the object's own up pointing to forward.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0)));
    Vector3 dir = Vector3(1, 2, -3).normalized();
    Quaternion look = Quaternion::LookRotation(dir);
    EXPECT_TRUE(VectorNear(look * Vector3::forward(), dir));
    // The direction alone leaves the roll open; a level right and an up with positive y settle it.
    EXPECT_NEAR((look * Vector3::right()).y, 0.0f, 1e-5f);  // stays level
    EXPECT_GT((look * Vector3::up()).y, 0.0f);
    // Up parallel to forward still looks the right way.
    EXPECT_TRUE(VectorNear(Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward(),
                           Vector3::up()));

    // Covers unequal lengths, opposite directions, where the turning axis is not unique, and
    // parallel vectors, where no turn is needed. A rotation keeps length, so both sides are
    // normalised before comparing.
    const Vector3 pairs[][2] = {{Vector3::forward(), Vector3::right()},
                                {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
                                {Vector3::up(), Vector3::down()},
                                {Vector3::forward(), Vector3::forward() * 5.0f}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << p[0] << " -> " << p[1]);
        EXPECT_TRUE(
            VectorNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized()));
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, SlerpRotateTowardsAndAngle) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The cosine of half this angle is about 1 - 9.5e-8, under two float steps below 1. An angle
    // taken from that cosine alone would be wrong by more than the 1e-3 allowed.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 0.05f, 0)), 0.05f,
                1e-3f);  // precise for tiny angles
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Negated target is the same rotation: interpolation must take the short way.
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_EQ(negB, b);
    // Blending the components without flipping the sign would go round by 270 degrees and put the
    // midpoint at yaw -135 instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));

    Quaternion step = Quaternion::RotateTowards(a, b, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(step, b), 60.0f, 1e-2f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 200.0f), b));
    // The remaining angle is 0 here, so a step fraction of 5 / 0 must not reach the result.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(b, b, 5.0f), b));
}

TEST(QuaternionTest, InverseAngleAxisAndNormalize) {
    Quaternion q = Quaternion::Euler(20, 130, -40);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    Vector3 v(1, 2, 3);
    EXPECT_TRUE(VectorNear(Quaternion::Inverse(q) * (q * v), v));
    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(70, Vector3(0, 2, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(VectorNear(axis, Vector3::up()));
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity());
    // Dividing by the length, about 2.83, gives (0, 0.707, 0, 0.707), which is yaw 90. A dot
    // product near +1 also fixes the sign, which comparing rotations would not.
    EXPECT_NEAR(Quaternion::Dot(Quaternion(0, 2, 0, 2).normalized(), Quaternion::Euler(0, 90, 0)), 1.0f,
                1e-5f);
}

}  // namespace
}  // namespace engine
