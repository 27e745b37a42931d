// The game's scene drawn offscreen after the Back key on the menu: the exit question over a darkened
// screen, with its message and both buttons; then the reward pop-up. Set EXIT_QUESTION_PNG and
// REWARD_POPUP_PNG to file paths to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "engine/audio/audio_settings.h"
#include "engine/prefs/prefs.h"
#include "engine/services/consent_sdk.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/global_data.h"
#include "game/screens/pop_up.h"
#include "game/services/incentive_pop_up.h"
#include "render/image.h"
#include "tests/app/offscreen_render.h"

namespace {

constexpr int kHeight = test::kRenderHeight;

TEST(ExitQuestionRender, TheQuestionAndItsButtonsShowOverTheDarkenedMenu) {
    test::OffscreenRender offscreen;
    OPEN_OFFSCREEN_OR_SKIP(offscreen);

    engine::Prefs::OpenInMemory();
    engine::AudioSettings::SetDeviceAttached(false);
    game::GlobalData::ResetAll();
    engine::ServiceCallbacks::Clear();
    engine::RewardedVideoSdk::Reset();
    engine::ConsentSdk::Reset();
    test::Harness h;
    ASSERT_TRUE(content::RegisterGame(std::filesystem::path(ARENA_SOURCE_DIR) / "content"));
    engine::Engine::Start(0);
    h.Step(30);
    const render::Image before = offscreen.Draw();

    test::UiInput input(h);
    input.PressKey(engine::KeyCode::Escape);
    h.StepSeconds(0.6f);
    game::PopUp& dialog = *game::PopUp::Instance;
    ASSERT_TRUE(dialog.isOpen);
    const render::Image image = offscreen.Draw();
    test::KeepWithPrefix(image, "EXIT_QUESTION_PNG");

    // The buttons in their colours: green for YES, red for NO (read beside their captions).
    auto beside = [&](const engine::Ref<engine::GameObject>& button) {
        const engine::Vector2 c =
            test::UiInput::ScreenCentre(static_cast<engine::RectTransform*>(button->transform()));
        return image.At(static_cast<int>(c.x) - 80, kHeight - static_cast<int>(c.y));
    };
    const auto yes = beside(dialog.submit);
    const auto no = beside(dialog.cancel);
    EXPECT_GT(yes.g, yes.r + 60);
    EXPECT_GT(no.r, no.g + 60);
    // The message is drawn: bright text pixels inside the box above the buttons.
    const engine::Vector2 message =
        test::UiInput::ScreenCentre(static_cast<engine::RectTransform*>(dialog.details->transform()));
    int bright = 0;
    for (int y = -40; y <= 40; ++y)
        for (int x = -190; x <= 190; ++x) {
            const auto p =
                image.At(static_cast<int>(message.x) + x, kHeight - static_cast<int>(message.y) + y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
        }
    EXPECT_GT(bright, 300);
    // Outside the box the screen is darker than before.
    const auto corner = image.At(20, kHeight - 20), cornerBefore = before.At(20, kHeight - 20);
    EXPECT_LT(corner.r + corner.g + corner.b, cornerBefore.r + cornerBefore.g + cornerBefore.b);

    // Back closes the question; the reward pop-up then shows its amount in gold over the menu.
    input.PressKey(engine::KeyCode::Escape);
    h.StepSeconds(0.6f);
    ASSERT_FALSE(dialog.isOpen);
    game::IncentivePopUp& reward = *game::IncentivePopUp::Instance;
    reward.Open("50 COINS!", "OK", false, {});
    h.StepSeconds(0.6f);
    const render::Image rewardImage = offscreen.Draw();
    test::KeepWithPrefix(rewardImage, "REWARD_POPUP_PNG");
    const engine::Vector2 amount =
        test::UiInput::ScreenCentre(static_cast<engine::RectTransform*>(reward.details->transform()));
    int gold = 0;
    for (int y = -30; y <= 30; ++y)
        for (int x = -150; x <= 150; ++x) {
            const auto p =
                rewardImage.At(static_cast<int>(amount.x) + x, kHeight - static_cast<int>(amount.y) + y);
            if (p.r > 200 && p.g > 160 && p.b < 120) ++gold;
        }
    EXPECT_GT(gold, 300);

    engine::Templates::Clear();
    engine::ServiceSettings::SetCurrent({});
}

}  // namespace
