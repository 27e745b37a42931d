/*
 * Checks three parts that work frame by frame: a fade of the alpha value, a component that holds
 * the direction of motion and a helper that eases a float towards a target. The harness steps
 * frames of known length, so each expected value follows from speed times frame time. Each test
 * builds its own scene, and the components are reached through references taken while it is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/fading.h"
#include "game/foundation/kinematic_velocity.h"
#include "game/foundation/smooth_transaction.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Vector3;

int LinesEqualTo(const std::string& text) {
    int n = 0;
    for (const auto& line : engine::Debug::Lines()) n += line.text == text ? 1 : 0;
    return n;
}

TEST(FadingTest, MovesAlphaByItsSpeedWithinZeroToOneAndLogsItEveryFrame) {
    test::Harness h;
    engine::Ref<game::Fading> fade;
    h.LoadScene([&] { fade = GameObject::Create("Fade")->AddComponent<game::Fading>(); });
    h.Step(1, 0.25f);
    EXPECT_NEAR(fade->alpha, 0.8f, 1e-5f);  // 1 - 0.8 * 0.25

    // At 0.2 a frame, 0.8 is used up after four frames; the other six must not take alpha below 0.
    h.Step(10, 0.25f);
    EXPECT_EQ(fade->alpha, 0) << "held at 0 once reached";
    engine::Debug::ClearLines();
    h.Step(5, 0.25f);
    EXPECT_EQ(LinesEqualTo("0"), 5) << "and 0 logged on every frame";

    // BeginFade sets the direction and returns the fade speed, here 0.8.
    EXPECT_EQ(fade->BeginFade(1), 0.8f);
    // Two frames of 0.8 * 0.25 = 0.2 raise alpha from 0 to 0.4.
    h.Step(2, 0.25f);
    EXPECT_NEAR(fade->alpha, 0.4f, 1e-5f);
    h.Step(10, 0.25f);
    EXPECT_EQ(fade->alpha, 1);
}

TEST(FadingTest, ASceneLoadTurnsTheFadeBackTowardsZero) {
    test::Harness h;
    engine::Ref<game::Fading> fade;
    h.LoadScene([&] {
        GameObject* obj = GameObject::Create("Fade");
        fade = obj->AddComponent<game::Fading>();
        // The object has to outlive the next load, or there would be no fade left to react to it.
        engine::DontDestroyOnLoad(obj);
    });
    fade->BeginFade(1);
    h.LoadScene([] {});
    EXPECT_EQ(fade->fadeDir, -1);
}

TEST(KinematicVelocityTest, HoldsTheUnitDirectionOfTheLastFramesMotion) {
    test::Harness h;
    engine::Ref<GameObject> mover;
    h.LoadScene([&] {
        mover = GameObject::Create("Mover");
        // Starting away from the origin matters for the first row: measured from the origin, its
        // direction would not be (1, 0, 0).
        mover->transform()->SetPosition({1, 2, 3});
        mover->AddComponent<game::KinematicVelocity>();
    });
    auto* velocity = mover->GetComponent<game::KinematicVelocity>();
    // The step is divided by its length: (0, -3, 4) has length 5 and gives (0, -0.6, 0.8). A step
    // too short to divide by gives zero instead.
    const struct {
        Vector3 step;
        Vector3 expected;
    } cases[] = {
        {{0.5f, 0, 0}, {1, 0, 0}},
        {{0, -3, 4}, {0, -0.6f, 0.8f}},
        {{0, 0, 0}, {0, 0, 0}},      // standing still
        {{1e-8f, 0, 0}, {0, 0, 0}},  // too little to tell a direction
    };
    for (const auto& c : cases) {
        mover->transform()->SetPosition(mover->transform()->position() + c.step);
        h.Step(1);
        EXPECT_NEAR((velocity->velocity - c.expected).magnitude(), 0, 1e-4f);
        // Both positions end the frame at the current place, so the next frame measures only its
        // own step.
        EXPECT_EQ(velocity->oldpos, mover->transform()->position());
        EXPECT_EQ(velocity->newpos, mover->transform()->position());
    }
}

TEST(SmoothTransactionTest, EasesTowardsTheTargetByTheFramesShareClampedToTheWholeGap) {
    test::Harness h;
    h.LoadScene([] { GameObject::Create("Smooth")->AddComponent<game::SmoothTransaction>(); });
    // The component copies the frame time into the static deltaTime, so a frame has to run before
    // the static helper is used.
    h.Step(1, 0.1f);
    EXPECT_FLOAT_EQ(game::SmoothTransaction::deltaTime, 0.1f);
    const struct {
        float speed;
        float expected;
    } cases[] = {{5, 5}, {20, 10}, {0, 0}, {-3, 0}};  // from 0 towards 10
    // The share of the gap is speed * 0.1, held within 0 to 1: speed 5 covers half, 20 would cover
    // twice the gap and stops at 10, and -3 does not move away from the target.
    for (const auto& c : cases) {
        float value = 0;
        game::SmoothTransaction::SmoothTransactionFloatLerpUpdate(10, c.speed, value);
        EXPECT_FLOAT_EQ(value, c.expected) << c.speed;
    }
}

}  // namespace
