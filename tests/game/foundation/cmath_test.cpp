/*
 * Pins the number formatting, ordinal, percentage and signed angle helpers to tables of inputs and
 * expected results. The helpers are called as static functions and the tests share no state, so a
 * new row needs no setup and its place in the table does not matter.
 */
#include "game/foundation/cmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::Vector3;
using game::CMath;

namespace {

TEST(CMathTest, FormatNumberWithKFollowsItsThresholds) {
    const double inf = std::numeric_limits<double>::infinity();
    // The rows sit on both sides of each change of format. Up to 9999 the number is written whole
    // with thousands separators; from 10000 it is divided by 1000 and kept to at most one decimal,
    // so 12345 becomes 12.3K, 12350 becomes 12.4K and 99999 rounds up to 100K. 12345678 is divided
    // by 1000 twice, hence two Ks.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {7.6, "8"},
        {999, "999"},
        {1000, "1,000"},
        {9999, "9,999"},
        {-1234, "-1,234"},
        {10000, "10K"},
        {12345, "12.3K"},
        {12350, "12.4K"},
        {99999, "100K"},
        {100000, "100K"},
        {250000, "250K"},
        {1500000, "1,500K"},
        {12345678, "12.3KK"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& [num, text] : cases) {
        SCOPED_TRACE(num);
        EXPECT_EQ(CMath::FormatNumberWithK(num), text);
    }
}

TEST(CMathTest, GetIndexPostFixOnlySpecialCasesOneTwoThree) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0th"},   {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
        {11, "11th"}, {12, "12th"}, {21, "21th"}, {22, "22th"}, {-1, "-1th"},
    };
    for (const auto& [index, text] : cases) EXPECT_EQ(CMath::GetIndexPostFix(index), text) << index;
}

TEST(CMathTest, PercentagesUseTheirOwnArithmetic) {
    EXPECT_FLOAT_EQ(CMath::GetPercentage(4.f), 25.f);
    // Zero must come out as float infinity, not as an error.
    EXPECT_EQ(CMath::GetPercentage(0.f), std::numeric_limits<float>::infinity());
    struct Case {
        int value, percentage, result;
    };
    // Integer arithmetic that drops the fraction towards zero: 7 * 50 / 100 is 3.5 and gives 3, -7
    // gives -3 and not -4, and 99 * 1 / 100 gives 0.
    for (const Case& c : std::vector<Case>{{200, 15, 30}, {7, 50, 3}, {-7, 50, -3}, {0, 99, 0}, {99, 1, 0}})
        EXPECT_EQ(CMath::GetPercentage(c.value, c.percentage), c.result) << c.value << " " << c.percentage;
}

TEST(CMathTest, GetAngleIsSignedAboutTheUpAxis) {
    struct Case {
        Vector3 a, b;
        float degrees;
    };
    const std::vector<Case> cases = {
        {{0, 0, 1}, {1, 0, 0}, 90},    // forward to right: z1*x2 - x1*z2 = 1
        {{1, 0, 0}, {0, 0, 1}, -90},   // right to forward
        {{0, 0, 1}, {0, 0, 5}, 0},     // same direction, lengths ignored
        {{0, 0, 1}, {0, 0, -1}, 180},  // opposite
        {{0, 0, 0}, {1, 0, 0}, 0},     // zero vector
        {{0, 0, 1}, {1, 0, 1}, 45},
    };
    for (const Case& c : cases) EXPECT_NEAR(CMath::GetAngle(c.a, c.b), c.degrees, 1e-3f) << c.degrees;
}

}  // namespace
