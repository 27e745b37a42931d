/*
 * Compares five overlap tests on pairs of sprites, with results chosen to show where the tests
 * disagree. One sprite stays at the origin as the first argument, and a second is made for each
 * row at a new place and size. A separate test puts two equal sprites at different depths to show
 * which of the tests take z into account.
 */
#include "game/foundation/sprite_collider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "tests/support/harness.h"

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector3;
using game::SpriteCollider;

namespace {

// A w x h world-unit sprite centred at (x, y, z).
SpriteRenderer* MakeSprite(float x, float y, float w, float h, float z = 0) {
    auto sprite = std::make_shared<engine::Sprite>();
    // The rect is in pixels at 100 to the world unit, so a sprite 2 units wide gets 200.
    sprite->rect = {0, 0, w * 100, h * 100};
    auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->transform()->SetPosition(Vector3(x, y, z));
    return sr;
}

struct Case {
    const char* name;
    float x2, y2, w2, h2;  // the second sprite; the first is 2 x 2 at the origin
    // Expected results, in the order in which the test below makes its calls.
    bool collided, contains, circleFully, circleHit, boxHit;
};

TEST(SpriteColliderTest, OverlapTestsOnTwoSprites) {
    test::Harness h;
    h.LoadScene([] {});
    // Touching edges count for IsCollided alone. On the diagonal the offset of 1.6 per axis is
    // under the 2 at which boxes part, but the centres are 2.26 apart, more than the two radii of
    // 1. Near the rim 0.6 + 0.5 passes the first circle's radius of 1, while 0.5 + 0.5 still fits.
    const std::vector<Case> cases = {
        {"same place and size", 0, 0, 2, 2, true, true, true, true, true},
        {"small one inside", 0.5f, 0, 1, 1, true, true, true, true, true},
        {"edges touching", 2, 0, 2, 2, true, false, false, false, false},
        {"centre on the face", 1, 0, 2, 2, true, true, false, true, true},
        {"apart", 5, 0, 2, 2, false, false, false, false, false},
        {"diagonal, boxes overlap, circles do not", 1.6f, 1.6f, 2, 2, true, false, false, false, true},
        {"small one near the rim", 0.6f, 0, 1, 1, true, true, false, true, true},
    };
    SpriteRenderer* first = MakeSprite(0, 0, 2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* second = MakeSprite(c.x2, c.y2, c.w2, c.h2);
        EXPECT_EQ(SpriteCollider::IsCollided(*first, *second), c.collided);
        // Goes by the centre of the second sprite: the one near the rim reaches x = 1.1, beyond
        // the first's edge at 1, and still counts.
        EXPECT_EQ(SpriteCollider::IsContains(*first, *second), c.contains);
        EXPECT_EQ(SpriteCollider::IsCircleOverlappedFully(*first, *second), c.circleFully);
        EXPECT_EQ(SpriteCollider::IsCircleInCollision(*first, *second), c.circleHit);
        EXPECT_EQ(SpriteCollider::IsBoxInCollision(*first, *second), c.boxHit);
        second->gameObject()->SetActive(false);
    }
}

TEST(SpriteColliderTest, DepthSeparatesOnlyTheBoxOverlap) {
    test::Harness h;
    h.LoadScene([] {});
    SpriteRenderer* near = MakeSprite(0, 0, 2, 2);
    // Same x and y but 5 units deeper: the first two tests below see the gap, the circle and box
    // hits do not.
    SpriteRenderer* far = MakeSprite(0, 0, 2, 2, 5);
    EXPECT_FALSE(SpriteCollider::IsCollided(*near, *far));
    EXPECT_FALSE(SpriteCollider::IsContains(*near, *far));
    EXPECT_TRUE(SpriteCollider::IsCircleInCollision(*near, *far));
    EXPECT_TRUE(SpriteCollider::IsBoxInCollision(*near, *far));
}

}  // namespace
