/*
 * Feeds queued pointer presses and releases to a SwipeGesture and checks what its static OnSwipe
 * event delivers. The fixture subscribes a lambda that stores each event in raised, and Swipe
 * plays one stroke of a chosen length and time. Tests with several strokes empty raised before
 * each one, so what they find there belongs to that stroke.
 */
#include "game/foundation/swipe_gesture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "tests/support/harness.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

struct Raised {
    std::string direction;
    Vector3 rotation;
    Vector3 playerRotation;
};

class SwipeGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([] { engine::GameObject::Create("Swipes")->AddComponent<game::SwipeGesture>(); });
        subscription = game::SwipeGesture::OnSwipe.Subscribe([this](std::string d, Vector3 r, Vector3 p) {
            raised.push_back({d, r, p});
        });
    }
    // The event is static and outlives the fixture; a lambda left behind would write to a
    // destroyed raised in a later test.
    void TearDown() override { game::SwipeGesture::OnSwipe.Unsubscribe(subscription); }

    // Presses at `from`, releases at `from + by` `frames` frames of 1/60 s later.
    void Swipe(Vector2 from, Vector2 by, int frames) {
        Input::QueuePointerButton(0, true, from);
        h.Step(1);
        // The press took effect in the step above and the release does in the last one, so exactly
        // `frames` frames lie between them. The pointer does not move on the way.
        h.Step(frames - 1);
        Input::QueuePointerButton(0, false, from + by);
        h.Step(1);
    }

    test::Harness h;
    std::vector<Raised> raised;
    engine::Event<std::string, Vector3, Vector3>::Id subscription = 0;
};

TEST_F(SwipeGestureTest, AFastLongStrokeIsNamedByItsDirection) {
    struct Case {
        Vector2 by;
        const char* direction;
        Vector3 rotation;
        Vector3 playerRotation;
    };
    // Every stroke is at least 300 px in half a second, or 600 px per second. The two rotations
    // agree for left and right but differ for up and down.
    const Case cases[] = {
        {{300, 0}, "right", {0, 0, -90}, {0, 0, -90}},   {{-300, 40}, "left", {0, 0, 90}, {0, 0, 90}},
        {{50, 300}, "up", {90, 0, 0}, {0, 0, 0}},        {{0, -300}, "down", {-90, 0, 0}, {0, 0, 180}},
        {{280, 250}, "right", {0, 0, -90}, {0, 0, -90}},  // 41.8 degrees off x
        {{250, 280}, "up", {90, 0, 0}, {0, 0, 0}},        // 48.2 degrees off x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        raised.clear();
        Swipe({270, 480}, c.by, 30);  // half a second
        // Stops the test here if nothing was raised, as the lines below read the first entry.
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].direction, c.direction);
        EXPECT_EQ(raised[0].rotation, c.rotation);
        EXPECT_EQ(raised[0].playerRotation, c.playerRotation);
    }
}

TEST_F(SwipeGestureTest, SlowShortOrDiagonalStrokesRaiseNothing) {
    struct Case {
        const char* what;
        Vector2 by;
        int frames;
    };
    // Each row fails on one count only. The first runs at 300 px per second; the second reaches
    // 600 but is only 20 px long; the third is 283 px in a sixth of a second, but at 45 degrees.
    const Case cases[] = {
        {"300 px in 1 s is too slow", {300, 0}, 60},
        {"exactly 20 px is too short", {20, 0}, 2},
        {"exactly on the diagonal matches no axis", {200, 200}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raised.clear();
        Swipe({100, 300}, c.by, c.frames);
        EXPECT_TRUE(raised.empty());
    }
}

TEST_F(SwipeGestureTest, WithoutListenersThePointerIsNotRead) {
    // TearDown passes the same id again, so Unsubscribe has to accept one that is already gone.
    game::SwipeGesture::OnSwipe.Unsubscribe(subscription);
    auto* swipes = engine::GameObject::FindObjectOfType<game::SwipeGesture>();
    Swipe({100, 300}, {300, 0}, 30);
    // A press that had been read would have left (100, 300) here.
    EXPECT_EQ(swipes->startPos, Vector2(0, 0));
}

}  // namespace
