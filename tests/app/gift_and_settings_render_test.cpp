// The game's scene drawn offscreen: the menu's settings panel opened by its button (sound and like
// buttons), and the gift-box panel as its car arrives and after the box has opened. Set GIFT_PNG_DIR to keep
// the pictures (settings.png, gift_arrived.png, gift_opening.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "content/pages/character_gift_panel.h"
#include "engine/audio/audio_settings.h"
#include "engine/prefs/prefs.h"
#include "engine/services/consent_sdk.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_callbacks.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui.h"
#include "game/screens/ui_menu.h"
#include "game/services/ui_character_gift.h"
#include "render/image.h"
#include "render/scene_renderer.h"
#include "render/window.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

namespace {

// Opens a hidden 540 by 960 window, starts the game's scene in it and judges the pictures by the
// colours of a few sampled pixels. SetUp prepares the window, renderer, stores and services in
// that order before the scene starts. The tests then tap elements, advance time through the
// harness and pass each picture from Draw to PixelAt. Positions stay screen points with y upward
// until PixelAt turns them into image rows.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class GiftAndSettingsRender : public ::testing::Test {
protected:
    void SetUp() override {
        render::WindowOptions options;
        options.offscreen = true;
        options.width = kWidth;
        options.height = kHeight;
        opened_ = render::Window::Open(options);
        // The skip returns from SetUp at once, so the renderer is never initialised without a
        // window.
        if (!opened_.window) GTEST_SKIP() << "no offscreen GL: " << opened_.message;
        ASSERT_TRUE(renderer_.Init());
        engine::Prefs::OpenInMemory();
        engine::AudioSettings::SetDeviceAttached(false);
        game::GlobalData::ResetAll();
        engine::ServiceCallbacks::Clear();
        engine::RewardedVideoSdk::Reset();
        engine::ConsentSdk::Reset();
        // Content must be registered before the engine starts, since the scene is built from it.
        ASSERT_TRUE(content::RegisterGame(std::filesystem::path(ARENA_SOURCE_DIR) / "content"));
        engine::Engine::Start(0);
        h.Step(30);
    }
    // Runs after a skipped SetUp too. The global data is static and would otherwise carry over
    // into the next test.
    void TearDown() override { game::GlobalData::ResetAll(); }

    // The read must follow the draw at the same size. A failed write is reported but does not stop
    // the test, and the picture is returned either way.
    render::Image Draw(const char* name) {
        renderer_.DrawScene(kWidth, kHeight);
        render::Image image = renderer_.ReadPixels(kWidth, kHeight);
        if (const char* dir = std::getenv("GIFT_PNG_DIR")) {
            std::string error;
            EXPECT_TRUE(render::WritePng(std::filesystem::path(dir) / name, image, &error)) << error;
        }
        return image;
    }
    static engine::Vector2 Centre(const engine::Ref<engine::GameObject>& obj) {
        return test::UiInput::ScreenCentre(static_cast<const engine::RectTransform*>(obj->transform()));
    }
    // Screen y grows upward while image rows grow downward, so y = 0 maps to row 959, the last
    // one, and y = 959 to row 0. Fractions are cut off, and the point must lie on the screen.
    static auto PixelAt(const render::Image& image, engine::Vector2 screen) {
        return image.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }

    test::Harness h;
    test::UiInput input{h};
    // Declared before the renderer, so it is destroyed after it and the window outlives what draws
    // into it.
    render::Window::OpenResult opened_;
    render::SceneRenderer renderer_;
};

TEST_F(GiftAndSettingsRender, TheSettingsPanelShowsItsSoundAndLikeButtons) {
    game::UIMenu& menu = *game::UIMenu::Instance;
    input.Tap(Centre(menu.transform()->Find("SettingsButton")->gameObject()));
    ASSERT_TRUE(menu.settingsMoreButton->activeSelf());
    const render::Image image = Draw("settings.png");
    // Each icon is drawn in white at its button's centre.
    for (const char* name : {"SettingsPanel/SoundButton", "SettingsPanel/LikeButton"}) {
        SCOPED_TRACE(name);
        engine::Transform* icon = menu.transform()->Find(std::string(name) + "/Icon");
        ASSERT_TRUE(icon);
        const auto* rect = static_cast<const engine::RectTransform*>(icon->transform());
        const engine::Vector2 c = test::UiInput::ScreenCentre(rect);
        int bright = 0;
        // Samples a 15 by 15 grid, 225 points two pixels apart. More than 10 bright ones are
        // enough, as an icon covers only part of its square.
        for (int dx = -14; dx <= 14; dx += 2)
            for (int dy = -14; dy <= 14; dy += 2) {
                const auto p =
                    PixelAt(image, c + engine::Vector2(static_cast<float>(dx), static_cast<float>(dy)));
                bright += (p.r > 200 && p.g > 200 && p.b > 200) ? 1 : 0;
            }
        EXPECT_GT(bright, 10);
    }
}

TEST_F(GiftAndSettingsRender, TheGiftBoxArrivesOnTheCarAndOpens) {
    engine::GameObject* panel = engine::Instantiate(content::CharacterGiftPanelTemplate());
    // Switched off while it moves under the canvas, so it becomes active again in its final place.
    panel->SetActive(false);
    panel->transform()->SetParent(game::UI::Instance->UICanvas->transform(), false);
    panel->SetActive(true);
    h.StepSeconds(0.6f);
    game::UICharacterGift& gift = *panel->GetComponent<game::UICharacterGift>();
    const render::Image arrived = Draw("gift_arrived.png");
    // The red car under the blue box, both at the screen's centre column.
    const auto car = PixelAt(arrived, Centre(gift.UICar) + engine::Vector2(0, -10));
    EXPECT_GT(car.r, car.b + 80);
    const auto box = PixelAt(arrived, Centre(gift.UIGiftBox) + engine::Vector2(30, -20));
    EXPECT_GT(box.b, box.r + 80);

    input.Tap(Centre(gift.UIGiftBox));
    h.StepSeconds(1.0f);  // the box has grown in the middle and its lid is flying off
    const render::Image opening = Draw("gift_opening.png");
    // The centre is read afresh because the box has moved. At one and a half times the size, 60
    // pixels aside matches 40 on the box as it arrived.
    const auto grown = PixelAt(opening, Centre(gift.UIGiftBox) + engine::Vector2(60, -20));
    EXPECT_GT(grown.b, grown.r + 80) << "the box has grown to one and a half times";
    h.StepSeconds(0.6f);
    EXPECT_TRUE(gift.UIBackButton->activeSelf());
}

}  // namespace
