/*
 * Checks the easing curves in their in, out and in-out forms, first at three fixed steps for each
 * listed type and then for the power curves, for two types joined at the half and for the blend by
 * acceleration. A type outside the enumeration must throw. The last test covers the interpolation
 * and the constants of MathHelper. All calls are static and keep nothing between tests.
 */
#include "game/foundation/easing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/foundation/math_helper.h"

using game::Util::Easing;
using game::Util::EasingType;
using game::Util::MathHelper;

namespace {

struct CurveCase {
    EasingType type;
    float in[3], out[3], inOut[3];  // at 0, 0.5 and 1
};

TEST(EasingTest, CurvesAtStartMiddleAndEnd) {
    // Ease-out mirrors ease-in: quadratic gives 0.5 * 0.5 = 0.25 going in and 1 - 0.25 = 0.75
    // going out, and sine gives 1 - cos(45°) = 0.29289 and sin(45°) = 0.70711. Step has already
    // jumped to 1 at exactly 0.5.
    const std::vector<CurveCase> cases = {
        {EasingType::Step, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}},
        {EasingType::Linear, {0, .5f, 1}, {0, .5f, 1}, {0, .5f, 1}},
        {EasingType::Sine, {0, 0.29289f, 1}, {0, 0.70711f, 1}, {0, .5f, 1}},
        {EasingType::Quadratic, {0, .25f, 1}, {0, .75f, 1}, {0, .5f, 1}},
        {EasingType::Cubic, {0, .125f, 1}, {0, .875f, 1}, {0, .5f, 1}},
        {EasingType::Quartic, {0, .0625f, 1}, {0, .9375f, 1}, {0, .5f, 1}},
        {EasingType::Quintic, {0, .03125f, 1}, {0, .96875f, 1}, {0, .5f, 1}},
    };
    const double steps[3] = {0, 0.5, 1};
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " step " << steps[i]);
            EXPECT_NEAR(Easing::EaseIn(steps[i], c.type), c.in[i], 1e-5f);
            EXPECT_NEAR(Easing::EaseOut(steps[i], c.type), c.out[i], 1e-5f);
            EXPECT_NEAR(Easing::EaseInOut(steps[i], c.type), c.inOut[i], 1e-5f);
        }
    }
}

TEST(EasingTest, PowerInOutSecondHalfUsesAFractionalSign) {
    // A halved integer sign would be 0 and drop every value from the middle on to 0.
    struct Case {
        double s;
        int power;
        float value;
    };
    // In the second half the distance to the end is doubled, raised to the power, halved and taken
    // from 1. For 0.75 squared that is 0.25, 0.5, 0.25, 0.125 and so 0.875; cubed it is 1 - 0.0625
    // = 0.9375. Odd and even powers are both needed, as their signs behave differently.
    const std::vector<Case> cases = {
        {0.5, 3, 0.5f}, {0.5, 2, 0.5f}, {0.75, 2, 0.875f}, {0.75, 3, 0.9375f}, {1, 4, 1}, {0.25, 2, 0.125f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Power::EaseInOut(c.s, c.power), c.value, 1e-6f) << c.s << " ^" << c.power;
    EXPECT_FLOAT_EQ(Easing::Power::EaseOut(1, 2), 1);
    EXPECT_FLOAT_EQ(Easing::Power::EaseOut(0, 2), 0);
}

TEST(EasingTest, SplitInOutAndAccelerationBlend) {
    // Before the half the first type's curve, from the half on the second's.
    EXPECT_FLOAT_EQ(Easing::EaseInOut(0.25, EasingType::Step, EasingType::Linear), 0);
    EXPECT_FLOAT_EQ(Easing::EaseInOut(0.75, EasingType::Step, EasingType::Linear), 0.75f);
    EXPECT_FLOAT_EQ(Easing::EaseInOut(0.25, EasingType::Linear, EasingType::Step), 0.25f);

    // The acceleration weighs a curve against the straight line: 1 is pure ease-in, -1 pure
    // ease-out and 0 linear. At 0.5 the result lies halfway between 0.5 and 0.25, which is 0.375.
    EXPECT_FLOAT_EQ(Easing::Ease(0.5, 1, EasingType::Quadratic), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Ease(0.5, -1, EasingType::Quadratic), 0.75f);
    EXPECT_FLOAT_EQ(Easing::Ease(0.5, 0.5f, EasingType::Quadratic), 0.375f);
    EXPECT_FLOAT_EQ(Easing::Ease(0.5, 0, EasingType::Quadratic), 0.5f);
}

TEST(EasingTest, ATypeOutsideTheEnumerationIsAnError) {
    // The step of 0.5 is valid for the listed types, so only the type can cause the throw.
    const auto bad = static_cast<EasingType>(7);
    EXPECT_THROW(Easing::EaseIn(0.5, bad), std::logic_error);
    EXPECT_THROW(Easing::EaseOut(0.5, bad), std::logic_error);
    EXPECT_THROW(Easing::EaseInOut(0.5, bad), std::logic_error);
}

TEST(MathHelperTest, LerpIsUnclamped) {
    EXPECT_FLOAT_EQ(MathHelper::Lerp(2, 4, 0.5), 3);
    // A step outside 0 to 1 carries on along the line: 2 + 2 * 2 = 6, and 2 - 2 = 0 for a step of
    // -1.
    EXPECT_FLOAT_EQ(MathHelper::Lerp(2, 4, 2), 6);
    EXPECT_FLOAT_EQ(MathHelper::Lerp(2, 4, -1), 0);
    // Compared exactly, because these are the floats nearest to pi and half pi and not results
    // with rounding errors.
    EXPECT_EQ(MathHelper::Pi, 3.14159274f);
    EXPECT_EQ(MathHelper::HalfPi, 1.57079637f);
}

}  // namespace
