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
#include "tests/app/offscreen_render.h"

namespace {

constexpr int kWidth = test::kRenderWidth;

class ShopRender : public test::OffscreenGameTest {
protected:
    void SetUp() override {
        OffscreenGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Prefs::SetInt("VIRTUAL_CURRENCY", 420);
        StartGame(3);
    }

    render::Image Draw(const char* keepAs = nullptr) {
        render::Image image = offscreen.Draw();
        if (keepAs) test::KeepInDir(image, "PAGES_PNG_DIR", keepAs);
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
