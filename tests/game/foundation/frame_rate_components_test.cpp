/*
 * Checks one component that sets the application's target frame rate and one that measures the
 * frame rate and writes it to a label. The harness steps frames of a chosen length, so the
 * expected rates can be worked out by hand. The target frame rate and the time scale are static
 * engine values that outlive a test, so they are put back at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/foundation/fps_display.h"
#include "game/foundation/fps_handler.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;

TEST(FPSHandlerTest, SetsTheTargetFrameRateWhenCreated) {
    test::Harness h;
    const int before = engine::Application::targetFrameRate;
    GameObject* inactive = nullptr;
    h.LoadScene([&] {
        inactive = GameObject::Create("Later");
        // Switched off before the component is added, so fps is already 30 when the object first
        // becomes active and the component applies it.
        inactive->SetActive(false);
        inactive->AddComponent<game::FPSHandler>()->fps = 30;
    });
    EXPECT_EQ(engine::Application::targetFrameRate, before) << "not before the object is first active";
    inactive->SetActive(true);
    EXPECT_EQ(engine::Application::targetFrameRate, 30);
    engine::Application::targetFrameRate = before;
}

class FPSDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] {
            // The display is never handed the label; it writes to the Text on its own object, so
            // both have to be added to the same one.
            GameObject* obj = GameObject::Create("FPS");
            label = obj->AddComponent<engine::Text>();
            display = obj->AddComponent<game::FPSDisplay>();
        });
    }
    void TearDown() override { engine::Time::timeScale = 1; }
    test::Harness h;
    engine::Ref<engine::Text> label;
    engine::Ref<game::FPSDisplay> display;
};

// Steps frames of dt until the label is written again.
bool StepUntilRefresh(test::Harness& h, engine::Text& label, float dt) {
    const std::string before = label.text;
    // Emptying the label makes any write visible, even one that repeats the same text; comparing
    // with the old text would miss that. If nothing is written within 200 frames, the old text is
    // put back.
    label.text.clear();
    const bool written = h.StepUntil([&] { return !label.text.empty(); }, 200, dt);
    if (!written) label.text = before;
    return written;
}

TEST_F(FPSDisplayTest, ShowsTheIntervalsRateAndLetsTheMedianAndAverageFollow) {
    // 29 frames of 1/60 s make 0.483 s, just short of the first refresh.
    h.Step(29, 1.f / 60);
    EXPECT_EQ(label->text, "") << "nothing before the first half second has passed";
    ASSERT_TRUE(StepUntilRefresh(h, *label, 1.f / 60));
    EXPECT_EQ(label->text, "60.00 FPS (16.7 ms)");
    EXPECT_NEAR(display->CurrentFPS(), 60, 0.01f);
    EXPECT_NEAR(display->FPSAverage(), 6, 0.01f);  // a tenth of the way from 0
    EXPECT_NEAR(display->FPSMedian(), 0.3f, 0.01f) << "moves by the new average times the learn rate";

    ASSERT_TRUE(StepUntilRefresh(h, *label, 1.f / 20));
    EXPECT_EQ(label->text, "20.00 FPS (50.0 ms)");
    // The average moves a tenth of the way to the new rate: 6 + (20 - 6) * 0.1 = 7.4. The median
    // then rises by 0.05 of that: 0.3 + 0.37 = 0.67.
    EXPECT_NEAR(display->FPSAverage(), 7.4f, 0.01f);
    EXPECT_NEAR(display->FPSMedian(), 0.67f, 0.01f);

    display->showMedian = true;
    ASSERT_TRUE(StepUntilRefresh(h, *label, 1.f / 20));
    // The average is now 7.4 + 1.26 = 8.66, so the median is 0.67 + 0.433 = 1.103, shown as 1.10.
    EXPECT_EQ(label->text.substr(0, 9), "1.10 FPS ") << label->text;  // the median's slow climb

    display->ResetMedianAndAverage();
    EXPECT_EQ(display->FPSMedian(), 0);
    EXPECT_EQ(display->FPSAverage(), 0);
}

TEST_F(FPSDisplayTest, CountsTheRealRateUnderSlowMotionAndAPause) {
    engine::Time::timeScale = 0.5f;
    ASSERT_TRUE(StepUntilRefresh(h, *label, 1.f / 60));
    // Measured in scaled time, half speed would show 120.
    EXPECT_NEAR(display->CurrentFPS(), 60, 0.01f);
    engine::Time::timeScale = 0;
    // Half a second of real time in which the scaled frame time is 0.
    h.Step(30, 1.f / 60);
    engine::Time::timeScale = 1;
    ASSERT_TRUE(StepUntilRefresh(h, *label, 1.f / 60));
    EXPECT_NEAR(display->CurrentFPS(), 60, 0.01f) << "the paused frames counted, without 0 / 0";
}

}  // namespace
