// The stand-in rewarded video as the window draws it: over everything while it shows, gone once closed.
#include <gtest/gtest.h>

#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_settings.h"
#include "render/frame/video_overlay.h"
#include "tests/render/offscreen_gl.h"
#include "tests/support/harness.h"

namespace {

using test::OffscreenGl;

// Fixture that starts each test with an empty scene and a rewarded video already available but not
// showing. The SDK is reached through static calls, so it is reset on both sides of a test.
class VideoOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(OffscreenGl::Get().renderer, nullptr) << "no offscreen GL: " << OffscreenGl::Get().failure;
        engine::RewardedVideoSdk::Reset();
        engine::ServiceSettings settings;
        settings.rewardedVideoMode = engine::RewardedVideoMode::Always;
        settings.rewardedVideoSeconds = 4.f;
        engine::ServiceSettings::SetCurrent(settings);
        harness_.LoadScene([] {});
        ASSERT_TRUE(engine::RewardedVideoSdk::Init("test-app-key-42"));
        // The predicate is checked before each frame and once after the last, so the video has ten
        // frames of 1/60 s to become available.
        ASSERT_TRUE(
            harness_.StepUntil([] { return engine::RewardedVideoSdk::IsRewardedVideoAvailable(); }, 10));
    }
    // Still runs when an ASSERT in SetUp fails, and before harness_ is destroyed.
    void TearDown() override { engine::RewardedVideoSdk::Reset(); }

    // Advances no frame, so the image shows the state left by the last harness step.
    render::Image DrawScene() {
        auto& gl = OffscreenGl::Get();
        gl.renderer->DrawScene(OffscreenGl::kWidth, OffscreenGl::kHeight);
        return gl.renderer->ReadPixels(OffscreenGl::kWidth, OffscreenGl::kHeight);
    }
    // The close box's top edge, in image coordinates (y from the top).
    render::Image::Pixel CloseBoxEdge(const render::Image& image) {
        const engine::Rect box = render::VideoOverlay::CloseBox(OffscreenGl::kWidth, OffscreenGl::kHeight);
        const int x = static_cast<int>(box.center().x);
        // Rect y grows upwards while image rows grow downwards, hence the flip; the extra 1 lands
        // just inside the box. With height 960 and yMax 940 this samples row 21.
        const int y = OffscreenGl::kHeight - static_cast<int>(box.yMax()) + 1;
        return image.At(x, y);
    }

    test::Harness harness_;
};

TEST_F(VideoOverlayTest, AShowingVideoCoversTheScreenWithItsCountdownAndCloseBox) {
    EXPECT_LT(CloseBoxEdge(DrawScene()).r, 40);  // nothing showing: the plain frame

    engine::RewardedVideoSdk::ShowRewardedVideo("test");
    // Half a second into the four-second video 3.5 s remain, and the countdown is still expected
    // to read 4.
    harness_.Step(1, 0.5f);
    ASSERT_TRUE(engine::RewardedVideoSdk::IsShowing());
    const render::Image image = DrawScene();
    EXPECT_GT(CloseBoxEdge(image).r, 230);
    // Digit "4" of the countdown: its middle bar crosses the centre of the screen.
    const engine::Rect box = render::VideoOverlay::CloseBox(OffscreenGl::kWidth, OffscreenGl::kHeight);
    // The box must lie right of the centre column, or its bright pixels could be counted as the
    // digit's in the scan below.
    EXPECT_GT(box.xMin(), OffscreenGl::kWidth / 2);
    EXPECT_GT(box.yMin(), OffscreenGl::kHeight / 2);
    int inked = 0;
    for (int y = OffscreenGl::kHeight / 2 - 120; y < OffscreenGl::kHeight / 2; ++y)
        inked += image.At(OffscreenGl::kWidth / 2, y).r > 200;
    EXPECT_GT(inked, 5);
    EXPECT_LT(image.At(20, 20).r, 20);  // the dark screen

    // The step lets a frame pass after closing, then the same pixel must be dark again.
    engine::RewardedVideoSdk::CloseVideo();
    harness_.Step(1);
    EXPECT_LT(CloseBoxEdge(DrawScene()).r, 40);
}

}  // namespace
