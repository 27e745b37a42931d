/*
 * Checks that the colour helpers divide their inputs by 255 (51 becomes 0.2, 102 becomes 0.4),
 * that RGB sets alpha to 1 and that Alpha leaves the other channels alone.
 */
#include "game/foundation/colors.h"

#include <gtest/gtest.h>

using engine::Color;
using game::Colors;

namespace {

void ExpectColor(const Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST(ColorsTest, ChannelsAreScaledFrom255) {
    ExpectColor(Colors::RGBA(255, 51, 0, 102), 1, 0.2f, 0, 0.4f);
    ExpectColor(Colors::RGB(0, 255, 127.5f), 0, 1, 0.5f, 1);
    ExpectColor(Colors::Alpha(Color(0.1f, 0.2f, 0.3f, 1), 51), 0.1f, 0.2f, 0.3f, 0.2f);
}

}  // namespace
