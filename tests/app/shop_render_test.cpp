// The game's own scene drawn offscreen with the parts shop opened by a press on the menu's shop button:
// the item model stands in the preview window, the cards show their icons. Set PAGES_PNG_DIR to keep the
// pictures (shop.png, shop_weapons.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/shop_menu_buttons.h"
#include "game/economy/shop_ui_panel.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui_menu.h"
#include "render/image.h"
#include "render/scene_renderer.h"
#include "render/window.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class ShopRender : public ::testing::Test {
protected:
    void SetUp() override {
        render::WindowOptions options;
        options.offscreen = true;
        options.width = kWidth;
        options.height = kHeight;
        opened_ = render::Window::Open(options);
        if (!opened_.window) GTEST_SKIP() << "no offscreen GL: " << opened_.message;
        ASSERT_TRUE(renderer_.Init());
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        engine::Application::isDevelopmentBuild = false;
        engine::Prefs::SetInt("VIRTUAL_CURRENCY", 420);
        ASSERT_TRUE(content::RegisterGame(std::filesystem::path(ARENA_SOURCE_DIR) / "content"));
        engine::Engine::Start(0);
        h.Step(3);
    }
    void TearDown() override {
        engine::Application::isDevelopmentBuild = wasDevelopmentBuild_;
        game::GlobalData::ResetAll();
    }

    render::Image Draw(const char* keepAs = nullptr) {
        renderer_.DrawScene(kWidth, kHeight);
        render::Image image = renderer_.ReadPixels(kWidth, kHeight);
        const char* dir = std::getenv("PAGES_PNG_DIR");
        if (keepAs && dir) {
            std::string error;
            EXPECT_TRUE(render::WritePng(std::filesystem::path(dir) / keepAs, image, &error)) << error;
        }
        return image;
    }
    // Pixels inside the preview window (screen rows from the top) that differ between two pictures.
    static int ChangedInPreview(const render::Image& a, const render::Image& b) {
        int changed = 0;
        for (int y = 150; y < 370; ++y)
            for (int x = 150; x < kWidth - 150; ++x) {
                const auto p = a.At(x, y), q = b.At(x, y);
                changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
            }
        return changed;
    }

    test::Harness h;
    test::UiInput input{h};
    render::Window::OpenResult opened_;
    render::SceneRenderer renderer_;
    bool wasDevelopmentBuild_ = engine::Application::isDevelopmentBuild;
};

TEST_F(ShopRender, TheShopButtonOpensThePanelWithTheSelectedItemsModelInThePreview) {
    const auto* button =
        static_cast<const engine::RectTransform*>(game::UIMenu::Instance->m_ShopButton->transform());
    input.Tap(test::UiInput::ScreenCentre(button));
    game::ShopUIPanel& shop = *game::ShopUIPanel::Instance;
    ASSERT_TRUE(shop.m_Panel->activeSelf());
    h.Step(2);
    const render::Image withModel = Draw("shop.png");

    // The panel covers the menu: its top band is the panel's dark shade.
    const auto band = withModel.At(kWidth / 2, 100);
    EXPECT_LT(band.r + band.g + band.b, 150);

    // The selected card's model is what the preview window shows.
    ASSERT_TRUE(shop.m_Torsos[0].ShopItems[0].m_ItemModel);
    shop.m_Torsos[0].ShopItems[0].m_ItemModel->SetActive(false);
    const render::Image withoutModel = Draw();
    EXPECT_GT(ChangedInPreview(withModel, withoutModel), 800) << "the model does not show in the preview";

    input.Tap(test::UiInput::ScreenCentre(
        static_cast<const engine::RectTransform*>(shop.m_WeaponBtn->transform())));
    h.Step(2);
    EXPECT_EQ(shop.m_CurrentState, game::ShopUIPanelStates::WEAPON);
    Draw("shop_weapons.png");
}

}  // namespace
