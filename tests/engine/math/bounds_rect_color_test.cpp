/*
 * Checks boxes, rectangles and colours with small values that can be worked out by hand. Boxes are
 * compared within a tolerance, while most rectangle and colour results use their own equality. The
 * edge rules differ between the two shapes: a box includes its whole surface, but a rectangle
 * leaves out its maximum edges.
 */
#include <gtest/gtest.h>

#include "tests/engine/math/math_test_helpers.h"

namespace engine {
namespace {

using test::VectorNear;

TEST(BoundsTest, EncapsulateGrowsJustEnough) {
    Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
    // The box spans -1 to 1, so only its x maximum moves, to 3; the centre shifts to x = 1 and the
    // width becomes 4.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(VectorNear(b.min(), Vector3(-1, -1, -1)));
    EXPECT_TRUE(VectorNear(b.max(), Vector3(3, 1, 1)));
    EXPECT_TRUE(VectorNear(b.center, Vector3(1, 0, 0)));
    b.Encapsulate(Vector3(0, 0.5f, 0));  // already inside: unchanged
    EXPECT_TRUE(VectorNear(b.size(), Vector3(4, 2, 2)));
    // This box spans -6 to -4 in y and lies inside in x and z, so only the y minimum changes.
    b.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3(1, 2, 1)));
    EXPECT_TRUE(VectorNear(b.min(), Vector3(-1, -6, -1)));
    EXPECT_TRUE(VectorNear(b.max(), Vector3(3, 1, 1)));

    // Growing an empty box from the first point of a cloud.
    Bounds cloud(Vector3(5, 5, 5), Vector3::zero());
    // The zero-sized box still counts its own centre as a point, so it must start on the cloud;
    // starting at the origin would stretch it there.
    for (Vector3 p : {Vector3(6, 4, 5), Vector3(4, 7, 3)}) cloud.Encapsulate(p);
    EXPECT_TRUE(VectorNear(cloud.min(), Vector3(4, 4, 3)));
    EXPECT_TRUE(VectorNear(cloud.max(), Vector3(6, 7, 5)));
}

TEST(BoundsTest, ContainsIntersectsAndClosestPoint) {
    Bounds b;
    b.SetMinMax(Vector3(0, 0, 0), Vector3(2, 4, 6));
    EXPECT_TRUE(VectorNear(b.center, Vector3(1, 2, 3)));
    EXPECT_TRUE(b.Contains(Vector3(2, 4, 6)));  // surface counts
    EXPECT_FALSE(b.Contains(Vector3(2.01f, 1, 1)));
    // Centred at x = 3 with width 2, it starts at 2, exactly on the face of b; at 3.5 it starts at
    // 2.5 and misses.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(3, 2, 3), Vector3(2, 1, 1))));  // touching
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(3.5f, 2, 3), Vector3(2, 1, 1))));
    // Each axis is clamped by itself: x from 5 to 2, y from -1 to 0, z unchanged. The squared
    // distance below is therefore 9 + 1 = 10.
    EXPECT_TRUE(VectorNear(b.ClosestPoint(Vector3(5, -1, 3)), Vector3(2, 0, 3)));
    EXPECT_TRUE(VectorNear(b.ClosestPoint(Vector3(1, 1, 1)), Vector3(1, 1, 1)));
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(5, -1, 3)), 10.0f);
}

TEST(MathRectTest, ContainsIsHalfOpenAndOverlapsNeedsArea) {
    Rect r(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(r.xMax(), 40.0f);
    EXPECT_FLOAT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(r.size(), Vector2(30, 40));
    EXPECT_EQ(r.position(), Vector2(10, 20));
    EXPECT_TRUE(r.Contains(Vector2(10, 20)));
    EXPECT_FALSE(r.Contains(Vector2(40, 30)));
    // The first rectangle ends at (40, 60), so a corner at (39, 59) shares an area of one by one.
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // edges only touch
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(MathColorTest, ConstructionAndBlending) {
    // The bytes are read as red, green, blue, alpha from the highest down: FF, 80 (128), 00, 40
    // (64).
    EXPECT_EQ(Color::FromHex(0xFF800040u), Color(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f));
    EXPECT_EQ(Color::FromRGBA255(300, -5, 255), Color(1, 0, 1, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
    EXPECT_EQ(Color::red() * Color::gray(), Color(0.5f, 0, 0, 1));
    // Scaling by a number scales alpha too.
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(1, 1, 1).a, 1.0f);
    EXPECT_EQ(fmt::format("{:.2f}", Color::cyan()), "(0.00, 1.00, 1.00, 1.00)");
}

}  // namespace
}  // namespace engine
