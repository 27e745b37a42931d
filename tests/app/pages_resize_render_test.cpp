// The pages of the game's own scene drawn offscreen in windows of other shapes than the phone's: the menu,
// the shop panel and the purchase page keep every shown element inside the window, and their type grows
// with the window. Set PAGES_RESIZE_PNG_DIR to keep the pictures (menu_WxH.png, shop_WxH.png,
// purchase_WxH.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "game/economy/shop_ui_panel.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui.h"
#include "game/screens/ui_menu.h"
#include "game/screens/ui_purchase.h"
#include "render/image.h"
#include "render/scene_renderer.h"
#include "render/window.h"
#include "tests/app/offscreen_render.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

namespace {

// Takes one running scene through three pages for each window size: the menu it starts with, the
// shop opened by a tap, and the purchase page shown through the page manager. Each page gets the
// same layout check and is then drawn. The checks measure against engine::Screen, so the test
// first asserts that Screen agrees with the size asked for. The shop is closed again before the
// purchase page is shown, because both run in the same scene.
struct Size {
    int width, height;
};

class PagesResizeRender : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        opened_ = test::OpenOffscreenWindow(GetParam().width, GetParam().height);
        if (!opened_.window) GTEST_SKIP() << "no offscreen GL: " << opened_.message;
        ASSERT_TRUE(renderer_.Init());
        test::FreshPlayersStore();
        engine::Prefs::SetInt("LEVELS_KEY", 2);  // level 3: the progression strip shows
        engine::Prefs::SetInt("LEVEL_NO_KEY", 3);
        engine::Prefs::SetInt("VIRTUAL_CURRENCY", 350);
        test::StartGameScene(h, 3);
    }
    void TearDown() override {
        engine::Application::isDevelopmentBuild = wasDevelopmentBuild_;
        game::GlobalData::ResetAll();
        // Screen's size is static and would carry this window's shape into later tests of the same
        // process, so the phone's size is put back.
        engine::Screen::width = 540;
        engine::Screen::height = 960;
    }

    int width() const { return engine::Screen::width; }
    int height() const { return engine::Screen::height; }

    void Keep(const std::string& page) {
        renderer_.DrawScene(width(), height());
        const char* dir = std::getenv("PAGES_RESIZE_PNG_DIR");
        if (!dir) return;
        // For the first size the menu is kept as menu_720x1280.png, so the sizes do not overwrite
        // each other.
        const std::string name =
            page + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
        std::string error;
        EXPECT_TRUE(render::WritePng(std::filesystem::path(dir) / name,
                                     renderer_.ReadPixels(width(), height()), &error))
            << error;
    }

    // Every shown child of `page` lies inside the window; every shown label is drawn at least as large as
    // the window's scale makes the smallest type of the phone layout (the canvas grows with the window).
    void ExpectInsideAndScaled(const engine::GameObject& page) {
        // The tighter of the two ratios to the 540 by 960 layout counts: 480x800 gives min(0.889,
        // 0.833) = 0.833, and the landscape 960x540 gives min(1.778, 0.5625) = 0.5625.
        const float scale = std::min(width() / 540.f, height() / 960.f);
        int checked = 0;
        // Looks at direct children only; what lies deeper is not measured here, while the label
        // loop below also reaches nested texts.
        for (int i = 0; i < page.transform()->childCount(); ++i) {
            const engine::Transform* t = page.transform()->GetChild(i);
            engine::Rect r;
            if (!t->gameObject()->activeInHierarchy() ||
                !engine::RectTransformUtility::ScreenRect(static_cast<const engine::RectTransform*>(t), r))
                continue;
            ++checked;
            // Half a pixel of slack on each side absorbs rounding in the scaled layout.
            EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= width() + 0.5f &&
                        r.yMax() <= height() + 0.5f)
                << t->gameObject()->name << " leaves the window: " << r.xMin() << "," << r.yMin() << " - "
                << r.xMax() << "," << r.yMax();
        }
        // Keeps the check from passing on a page where nearly everything is hidden and the loop
        // measured nothing.
        EXPECT_GE(checked, 3);
        for (engine::Text* text : page.GetComponentsInChildren<engine::Text>()) {
            if (!text->gameObject()->activeInHierarchy()) continue;
            const engine::Canvas* canvas = text->canvas();
            ASSERT_TRUE(canvas);
            // fontSize is in canvas units; the root canvas's factor turns it into window pixels,
            // also for a text under a nested canvas.
            const float drawn = text->fontSize * canvas->rootCanvas()->scaleFactor();
            // In the 960x540 window the limit is 20 * 0.5625 - 0.5 = 10.75 pixels.
            EXPECT_GE(drawn, 20 * scale - 0.5f) << text->gameObject()->name << " '" << text->text << "'";
        }
    }

    test::Harness h;
    test::UiInput input{h};
    render::Window::OpenResult opened_;
    render::SceneRenderer renderer_;
    bool wasDevelopmentBuild_ = engine::Application::isDevelopmentBuild;
};

TEST_P(PagesResizeRender, TheMenuShopAndPurchasePageStayInsideTheWindowWithScaledType) {
    // The bounds below come from Screen, so with another size there they would be checked against
    // the wrong window.
    ASSERT_EQ(width(), GetParam().width);
    ASSERT_EQ(height(), GetParam().height);
    {
        SCOPED_TRACE("menu");
        ExpectInsideAndScaled(*game::UIMenu::Instance->gameObject());
        Keep("menu");
    }
    {
        SCOPED_TRACE("shop");
        input.Tap(test::UiInput::ScreenCentre(
            static_cast<const engine::RectTransform*>(game::UIMenu::Instance->m_ShopButton->transform())));
        h.StepSeconds(0.5f);
        ASSERT_TRUE(game::ShopUIPanel::Instance);
        // Measures the panel object rather than the component's own object, since the panel's
        // children are what the shop shows.
        ExpectInsideAndScaled(*game::ShopUIPanel::Instance->m_Panel);
        Keep("shop");
        // Pressed directly, without the pointer; closing is only the way to the next page here.
        game::ShopUIPanel::Instance->m_BackButton->Press();
        h.StepSeconds(0.5f);
    }
    {
        SCOPED_TRACE("purchase");
        game::UI& ui = *game::UI::Instance;
        ui.Show(ui.purchaseTemplate.get(), true, true);
        // Longer than the shop's wait, as the loading image has to come and go before the page is
        // measured.
        h.StepSeconds(1.5f);
        ASSERT_TRUE(game::UIPurchase::Instance);
        ExpectInsideAndScaled(*game::UIPurchase::Instance->gameObject());
        Keep("purchase");
    }
}

// A taller phone, a small phone, a large phone and a landscape window.
INSTANTIATE_TEST_SUITE_P(Windows, PagesResizeRender,
                         ::testing::Values(Size{720, 1280}, Size{480, 800}, Size{1080, 1920}, Size{960, 540}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence the plain x, and each name must be unique, so do not
                             // list a size twice.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
