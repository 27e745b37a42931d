// The shop panel's controls on phone-sized and resized screens: each inside the screen, none over another,
// and the preview window clear of the menu's controls (the panel leaves the window uncovered).
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/input/collider_pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/combat/part.h"
#include "game/combat/parts_view.h"
#include "game/economy/coin_system.h"
#include "game/economy/shop_menu_buttons.h"
#include "game/economy/shop_ui_panel.h"
#include "game/economy/store_item_card_view.h"
#include "game/economy/ui_game_play_currency.h"
#include "page_scene_fixture.h"
#include "tests/support/ui_input.h"

namespace {

// A control's name and its screen rectangle as measured in one frame at one screen size.
struct Placed {
    std::string name;
    engine::Rect rect;
};

class ShopPanelLayoutTest : public pagetest::PageSceneTest {
protected:
    // The screen size is static and would carry over into later tests. It is restored here and not
    // at the end of the test body, because a failed ASSERT leaves the body early.
    void TearDown() override {
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        PageSceneTest::TearDown();
    }
    // Null, hidden and unmeasurable objects are skipped silently, so a caller must check
    // separately that enough was collected. The object's transform has to be a RectTransform, as
    // the cast does not verify it.
    static void Add(std::vector<Placed>& placed, const engine::GameObject* obj) {
        engine::Rect r;
        if (obj && obj->activeInHierarchy() &&
            engine::RectTransformUtility::ScreenRect(
                static_cast<const engine::RectTransform*>(obj->transform()), r))
            placed.push_back({obj->name, r});
    }
    // With sameList the inner loop starts at i + 1, which leaves out comparing a control with
    // itself and checking a pair twice. For two different lists every pair is checked.
    static void ExpectApart(const std::vector<Placed>& a, const std::vector<Placed>& b, bool sameList) {
        for (size_t i = 0; i < a.size(); ++i)
            for (size_t j = sameList ? i + 1 : 0; j < b.size(); ++j) {
                const engine::Rect &p = a[i].rect, &q = b[j].rect;
                // Touching edges count as apart: a control ending at x = 100 and one starting at x
                // = 100 do not overlap.
                const bool apart = p.xMax() <= q.xMin() || q.xMax() <= p.xMin() || p.yMax() <= q.yMin() ||
                                   q.yMax() <= p.yMin();
                EXPECT_TRUE(apart) << a[i].name << " overlaps " << b[j].name;
            }
    }
};

TEST_F(ShopPanelLayoutTest, ControlsStayApartOnScreenAndThePreviewClearOfTheMenu) {
    StartAt(2);
    game::CoinSystem::Instance().Coins(0);
    game::ShopUIPanel& shop = *game::ShopUIPanel::Instance;
    shop.Open();
    shop.m_WeaponBtn->OnClickObservers();  // two pages: the page buttons and dots show
    shop.OnACrdClicked(game::ShopUIPanelStates::WEAPON, 1, 0, true);  // a locked card: the unlock button
    // Hidden controls would drop out of the measurement unnoticed, so both buttons are required to
    // be showing before the sizes are tried.
    ASSERT_TRUE(shop.m_UnlockButton->gameObject()->activeSelf());
    ASSERT_TRUE(shop.m_PageNxtBtn->gameObject()->activeSelf());

    // The first two sizes share the 9:16 shape at different scales. The others are shorter,
    // narrower, and wider than tall.
    const int screens[][2] = {{540, 960}, {720, 1280}, {540, 720}, {400, 960}, {1000, 700}};
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s[0]) + " x " + std::to_string(s[1]));
        engine::Screen::width = s[0];
        engine::Screen::height = s[1];
        // Gives the layout a frame to follow the new screen size before anything is measured.
        h.Step();
        std::vector<Placed> controls;
        for (const auto& tab :
             {shop.m_TorsoBtn, shop.m_LegBtn, shop.m_HandBtn, shop.m_HeadBtn, shop.m_WeaponBtn})
            Add(controls, tab->gameObject());
        for (const auto& row : shop.m_allcardVieds)
            for (const auto& view : row.CardViews) Add(controls, view->gameObject());
        for (const auto& dot : shop.m_AllPageIndicators) Add(controls, dot.get());
        for (const auto& button :
             {shop.m_BackButton, shop.m_UnlockButton, shop.m_PagePrevBtn, shop.m_PageNxtBtn})
            Add(controls, button->gameObject());
        Add(controls, shop.m_Panel->transform()->Find("Title")->gameObject());
        // The label's parent is measured, so the whole counter has to fit and not just its digits.
        Add(controls, game::UIGamePlayCurrency::Instance->currencyText->transform()->parent()->gameObject());
        Add(controls, shop.m_ItemDisplay.get());
        // Guards against a nearly empty list, for which the checks below would pass without
        // proving anything.
        ASSERT_GE(controls.size(), 20u);
        const float w = static_cast<float>(s[0]), hgt = static_cast<float>(s[1]);
        for (const Placed& p : controls)
            EXPECT_TRUE(p.rect.xMin() >= 0 && p.rect.yMin() >= 0 && p.rect.xMax() <= w &&
                        p.rect.yMax() <= hgt)
                << p.name << " leaves the screen";
        ExpectApart(controls, controls, true);

        // The menu's controls are compared with the preview window alone, as the rest of the open
        // panel may cover them.
        std::vector<Placed> window, menuControls;
        Add(window, shop.m_ItemDisplay.get());
        Add(menuControls, menu->m_ShopButton->gameObject());
        for (const auto& stat : {menu->health, menu->damage, menu->speed})
            Add(menuControls, stat->transform()->parent()->gameObject());
        Add(menuControls, menu->currentLevel->transform()->parent()->gameObject());
        ExpectApart(window, menuControls, false);
    }
}

// The assembly's parts lie under the open panel: a press on one is the panel's, never a drag of the part.
TEST_F(ShopPanelLayoutTest, PressesOverTheOpenPanelNeverReachTheAssemblyParts) {
    StartAt(2);
    test::UiInput input(h);
    const game::PartsView& slot = *assembler().partsViewList[0];
    const game::Part& part = *slot.suitePartsList[slot.currentActivePartIndx];
    // Computed once while the panel is closed, so both presses land on the same screen point.
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(part.transform()->position());
    input.Press({s.x, s.y});
    // Proves that the point really hits a part. Without it, the null result under the open panel
    // could simply mean a miss.
    EXPECT_NE(engine::ColliderPointer::pressedObject(), nullptr) << "the part is not under the pointer";
    input.Release();

    game::ShopUIPanel::Instance->Open();
    h.Step();
    input.Press({s.x, s.y});
    EXPECT_EQ(engine::ColliderPointer::pressedObject(), nullptr);
    input.Release();
}

}  // namespace
