/*
 * Checks the scalar math helpers: wrapping angles, clamping, interpolation, rounding and damped
 * motion. Single calls are compared with hand-worked results, while the damping tests feed each
 * result and the velocity back in over hundreds of steps, checking the direction at every step and
 * the resting value at the end.
 */
#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace engine {
namespace {

TEST(MathfTest, AngleHelpersTakeTheShortWayRound) {
    struct Case {
        float current, target, delta;
    };
    // The difference is brought into the half turn either side of zero: 10 - 350 = -340 becomes
    // 20, and 400 - -400 = 800 becomes 80. Exactly 180 stays positive.
    const Case cases[] = {{350, 10, 20},  {10, 350, -20},  {0, 180, 180},
                          {0, 190, -170}, {720, -30, -30}, {-400, 400, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-3f);
        // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
        EXPECT_NEAR(Mathf::LerpAngle(c.current, c.target, 0.5f), c.current + c.delta * 0.5f, 1e-3f);
        EXPECT_NEAR(Mathf::LerpAngle(c.current, c.target, 2.0f), c.current + c.delta, 1e-3f);  // t clamped
    }
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // A step of 50 exceeds the 20 left, so it stops at the target; DeltaAngle accepts either 10 or
    // 370 as that stop.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::MoveTowardsAngle(350, 10, 50), 10), 0.0f, 1e-4f);
}

TEST(MathfTest, WrappingAndClamping) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);  // no division by zero
    // The value runs up to 2 and back, so 3.5 is 1.5 into the way down and gives 0.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2.0f), 0.5f);
    // Equal ends would divide by zero, so the result is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    // Ties go to the even neighbour, so 2.5 rounds down and 3.5 rounds up.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    float velocity = 0.0f;
    float value = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // The velocity is passed by reference and carries the motion from one call to the next, so
        // it must not be reset inside the loop.
        float next = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_GE(next, value);
        ASSERT_LE(next, 10.0f);
        value = next;
    }
    EXPECT_NEAR(value, 10.0f, 1e-2f);

    // The speed cap holds, and a zero time step changes nothing.
    velocity = 0.0f;
    // With a top speed of 5 over 0.1 s, the value may move by 0.5 at most.
    float capped = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 5.0f, 0.1f);
    EXPECT_LE(capped, 5.0f * 0.1f + 1e-4f);
    float before = velocity;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.3f, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(velocity, before);
}

TEST(MathfTest, SmoothDampAngleCrosses360TheShortWay) {
    float velocity = 0.0f;
    float angle = 350.0f;
    for (int i = 0; i < 300; ++i) {
        float next = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
        ASSERT_GE(next, angle) << "turned the long way at step " << i;
        angle = next;
    }
    // The angle ends near 370, not 10, so only the wrapped difference can be compared with zero.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
    EXPECT_GT(angle, 360.0f);  // passed through 360 rather than going back down through 180
}

}  // namespace
}  // namespace engine
