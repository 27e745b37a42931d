// The driver's scene-free decisions, held against the game's own reading of the stick.
#include "app/autoplay/point_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using app::autoplay::AngleToTarget;
using app::autoplay::Nearest;
using app::autoplay::PickIndex;
using app::autoplay::SteerTowards;
using engine::Vector3;

// The facing the stick steers a robot to: the stick controller turns to atan2(x, y) about the vertical.
Vector3 FacingFromStick(engine::Vector2 stick) {
    // atan2 takes x first, so the yaw is measured from the stick's up direction towards its right:
    // (0, 1) gives 0 degrees and keeps forward, (1, 0) gives 90 and turns to +x.
    const float yaw = std::atan2(stick.x, stick.y) * engine::Mathf::Rad2Deg;
    return engine::Quaternion::Euler(0, yaw, 0) * Vector3::forward();
}

TEST(PointChoice, TheStickHeldTowardsATargetTurnsTheRobotToFaceIt) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 5}},      {{0, 0, 0}, {5, 0, 0}},
        {{0, 0, 0}, {-3, 0, -4}},    {{2, 0, 2}, {2, 0, -6}},
        {{1, 0, -1}, {-4, 0, 3}},    {{0, 0, 0}, {0.5f, 7, 0.5f}},  // height ignored
        {{-8, 0, 3}, {-7.9f, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.from.x << "," << c.from.z << " to " << c.to.x << "," << c.to.z);
        const engine::Vector2 stick = SteerTowards(c.from, c.to);
        // Full deflection whatever the distance, from 0.1 in the last case to 8 in the fourth.
        EXPECT_NEAR(stick.magnitude(), 1, 1e-4f);
        const Vector3 facing = FacingFromStick(stick);
        EXPECT_NEAR(AngleToTarget(c.from, facing, c.to), 0, 0.1f);
    }
    // The points differ only in height, so the ground direction has no length; a zero stick, not
    // NaN from dividing by that length, must come back.
    EXPECT_EQ(SteerTowards({3, 0, 3}, {3, 2, 3}).magnitude(), 0);  // nowhere to go
}

TEST(PointChoice, AngleToTargetIsMeasuredOnTheGround) {
    struct Case {
        Vector3 forward, target;
        float degrees;
    };
    // The angle is unsigned, so targets at +4 and -4 on x both give 90. Height is dropped from the
    // target and from the tilted forward, and a target at the robot's own spot counts as straight
    // ahead, 0.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 4}, 0},    {{0, 0, 1}, {4, 0, 0}, 90}, {{0, 0, 1}, {-4, 0, 0}, 90},
        {{0, 0, 1}, {0, 0, -4}, 180}, {{0, 0, 1}, {4, 0, 4}, 45}, {{1, 0, 0}, {3, 9, 0}, 0},
        {{0, 0.5f, 1}, {0, 0, 2}, 0}, {{0, 0, 1}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target.x << "," << c.target.z);
        EXPECT_NEAR(AngleToTarget({0, 0, 0}, c.forward, c.target), c.degrees, 0.05f);
    }
}

TEST(PointChoice, NearestIsByGroundDistance) {
    EXPECT_EQ(Nearest({0, 0, 0}, {}), -1);
    EXPECT_EQ(Nearest({0, 0, 0}, {{5, 0, 0}, {0, 0, -2}, {3, 0, 3}}), 1);
    // High above is still near on the ground.
    EXPECT_EQ(Nearest({0, 0, 0}, {{2, 0, 0}, {1, 30, 0}}), 1);
    // Measured from the given point, not from the origin: about 2.2 to the second target against
    // 14.1 to the first.
    EXPECT_EQ(Nearest({10, 0, 10}, {{0, 0, 0}, {9, 0, 12}}), 1);
}

TEST(PointChoice, PicksStayInRangeAndReplayWithTheSeed) {
    std::mt19937 none(1);
    EXPECT_EQ(PickIndex(none, 0), -1);
    EXPECT_EQ(PickIndex(none, -3), -1);
    std::set<int> seen;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        // Two generators with one seed must be drawn from in step, one pick each per round, or the
        // comparison would pair different draws.
        std::mt19937 a(seed), b(seed);
        for (int i = 0; i < 5; ++i) {
            const int pick = PickIndex(a, 3);
            ASSERT_GE(pick, 0);
            ASSERT_LT(pick, 3);
            EXPECT_EQ(pick, PickIndex(b, 3));
            seen.insert(pick);
        }
    }
    EXPECT_EQ(seen.size(), 3u);  // every choice gets picked by some seed
}

}  // namespace
