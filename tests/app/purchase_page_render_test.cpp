// The purchase page of the game's own scene, shown through the page manager and drawn offscreen. Set
// PAGES_PNG_DIR to keep the pictures (purchase.png, purchase_scrolled.png, purchase_video_offer.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/item_info.h"
#include "game/foundation/global_data.h"
#include "game/screens/scroll_snap_layout_group.h"
#include "game/screens/ui.h"
#include "game/screens/ui_purchase.h"
#include "render/image.h"
#include "tests/app/offscreen_render.h"

namespace {

constexpr int kHeight = test::kRenderHeight;

class PurchasePageRender : public test::OffscreenGameTest {
protected:
    void SetUp() override {
        OffscreenGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RegisterGameOnly();
    }
    render::Image Draw(const char* name) {
        render::Image image = offscreen.Draw();
        test::KeepInDir(image, "PAGES_PNG_DIR", name);
        return image;
    }
    // Screen point (y from the top, as the picture counts) of an element's centre.
    static engine::Vector2 PictureCentre(const engine::GameObject* obj) {
        const engine::Vector2 c =
            test::UiInput::ScreenCentre(static_cast<const engine::RectTransform*>(obj->transform()));
        return {c.x, kHeight - c.y};
    }
};

TEST_F(PurchasePageRender, BothCarouselsShowTheChosenItemLargeWithLockedNeighboursAndTheCoins) {
    engine::Prefs::SetInt("VIRTUAL_CURRENCY", 350);
    engine::Prefs::SetInt("char1", 1);
    engine::Prefs::SetString("character_template_key", "char1");
    engine::Engine::Start(0);
    h.Step(3);
    game::UI& ui = *game::UI::Instance;
    ui.Show(ui.purchaseTemplate.get(), true, true);
    h.StepSeconds(1.5f);  // the loading image comes and goes; the carousels settle
    ASSERT_TRUE(game::UIPurchase::Instance);
    game::UIPurchase& page = *game::UIPurchase::Instance;
    const render::Image image = Draw("purchase.png");

    // The chosen character (char1, red) stands large at the centre, unlocked; char2 beside it is locked.
    ASSERT_EQ(page.playerGroup->minItemNum, 1);
    const engine::GameObject* chosen = page.playerGroup->items[1].get();
    EXPECT_NEAR(chosen->transform()->localScale().x, 2.f, 0.05f);
    EXPECT_FALSE(chosen->GetComponent<game::ItemInfo>()->locker->activeSelf());
    const engine::Vector2 at = PictureCentre(chosen);
    // Beside its chest light, just under the card's centre (scaled twice): the torso's strong red.
    const render::Image::Pixel torso = image.At(static_cast<int>(at.x + 30), static_cast<int>(at.y + 6));
    EXPECT_GT(torso.r, 180);
    EXPECT_LT(torso.g, 120);
    EXPECT_TRUE(page.playerGroup->items[2]->GetComponent<game::ItemInfo>()->locker->activeSelf());

    // The coin counter shows the balance in gold.
    EXPECT_EQ(page.currency->text, "350");

    // Scrolled on, the other looks come into view (purchase_scrolled.png).
    page.playerGroup->scrollPanel->SetAnchoredPosition({-4 * page.playerGroup->spacing, 0});
    page.stickGroup->scrollPanel->SetAnchoredPosition({-3 * page.stickGroup->spacing, 0});
    h.StepSeconds(1);
    Draw("purchase_scrolled.png");
    EXPECT_EQ(page.playerGroup->minItemNum, 4);
    EXPECT_EQ(page.stickGroup->minItemNum, 3);
    EXPECT_EQ(engine::Prefs::GetString("character_template_key"), "char1");  // char4 is not owned
}

// The free-coins button opens the video offer over the page: its box, the watch button in the blue
// countdown ring, and no skip button yet.
TEST_F(PurchasePageRender, TheFreeCoinsButtonOpensTheVideoOffer) {
    engine::Engine::Start(0);
    h.Step(3);
    game::UI& ui = *game::UI::Instance;
    ui.Show(ui.purchaseTemplate.get(), true, true);
    h.StepSeconds(1.5f);
    ASSERT_TRUE(game::UIPurchase::Instance);
    engine::Transform* page = game::UIPurchase::Instance->transform();
    page->Find("FreeCoinsButton")->gameObject()->GetComponent<engine::Button>()->Press();
    h.StepSeconds(1);
    const render::Image image = Draw("purchase_video_offer.png");
    engine::Transform* watch = page->Find("VideoOffer/OfferBox/Countdown/WatchButton");
    ASSERT_TRUE(watch && watch->gameObject()->activeInHierarchy());
    const engine::Vector2 at = PictureCentre(watch->gameObject());
    const render::Image::Pixel button = image.At(static_cast<int>(at.x - 30), static_cast<int>(at.y));
    EXPECT_GT(button.b, 200) << "the blue watch button";
    EXPECT_FALSE(page->Find("VideoOffer/OfferBox/SkipButton")->gameObject()->activeSelf());
}

}  // namespace
