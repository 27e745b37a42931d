// The buttons of every page on the game's own scene: none is left without an action, and the purchase
// page's back button, free-coins button and video offer act when tapped through the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/services/consent_sdk.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screens/navigation.h"
#include "game/screens/pop_up.h"
#include "game/screens/ui_game_over.h"
#include "game/screens/ui_purchase.h"
#include "game/screens/ui_video_offer.h"
#include "game/services/incentive_pop_up.h"
#include "page_scene_fixture.h"
#include "tests/support/ui_input.h"

namespace {

using engine::RewardedVideoMode;

// The path of an object from its page, for messages.
std::string PathOf(const engine::Transform* t) {
    std::string path = t->gameObject()->name;
    for (const engine::Transform* p = t->parent(); p && !p->gameObject()->GetComponent<engine::Canvas>();
         p = p->parent())
        path = p->gameObject()->name + "/" + path;
    return path;
}

class PageButtonsTest : public pagetest::PageServicesTest {
protected:
    engine::GameObject& CurrentPage() { return *game::UI::Instance->currentActivePage; }

    // Every button under the page, shown or not, has something to do.
    void ExpectEveryButtonBound(const char* state) {
        SCOPED_TRACE(state);
        const auto buttons = CurrentPage().GetComponentsInChildren<engine::Button>(true);
        EXPECT_FALSE(buttons.empty());
        for (const engine::Button* button : buttons)
            EXPECT_GT(button->onClick.listenerCount(), 0) << PathOf(button->transform()) << " does nothing";
    }

    // The purchase page as its button shows it, past the loading image.
    void ShowPurchasePage() {
        game::UI& ui = *game::UI::Instance;
        ui.Show(ui.purchaseTemplate.get(), true, true);
        ASSERT_TRUE(h.StepUntil(
            [] { return game::UIPurchase::Instance && game::UIPurchase::Instance->enabled(); }, 120));
        h.StepSeconds(0.6f);
    }
    engine::GameObject& Find(const std::string& path) {
        engine::Transform* t = CurrentPage().transform()->Find(path);
        EXPECT_TRUE(t) << path;
        return *t->gameObject();
    }
    void Tap(const std::string& path) {
        input.Tap(test::UiInput::ScreenCentre(static_cast<engine::RectTransform*>(Find(path).transform())));
    }
    static int Coins() { return game::StoreManager::GetBalance("VIRTUAL_CURRENCY"); }

    test::UiInput input{h};
};

TEST_F(PageButtonsTest, EveryButtonOfEveryPageHasAnAction) {
    StartAt(1);
    h.Step(3);
    ExpectEveryButtonBound("menu");
    ShowPurchasePage();
    ExpectEveryButtonBound("purchase page");

    for (bool won : {true, false}) {
        StartAt(1);
        ASSERT_TRUE(EnterFight());
        ExpectEveryButtonBound("fight");
        levels().OnLevelFinish(won);
        h.Step();
        ASSERT_TRUE(game::UIGameOver::Instance);
        ExpectEveryButtonBound(won ? "game over, won" : "game over, lost");
    }
}

// The purchase page's own buttons, tapped through the pointer: back reloads the scene, free coins opens
// the video offer, whose watch button pays 50 coins once the video is granted and whose skip button, or
// the countdown's end, closes it.
TEST_F(PageButtonsTest, ThePurchasePagesButtonsAndItsVideoOfferAct) {
    struct Case {
        const char* name;
        RewardedVideoMode videos;
        const char* tap;  // inside the offer after it opened, or null to leave it alone
        float waitFirst;  // seconds before the tap
        int paid;         // coins
        bool offerStays;  // the offer is still up afterwards
        bool dialog;      // the no-video dialog says why
    };
    const Case cases[] = {
        {"watch with a video ready", RewardedVideoMode::Always, "VideoOffer/OfferBox/Countdown/WatchButton",
         0.5f, 50, false, false},
        {"watch with none ready", RewardedVideoMode::Never, "VideoOffer/OfferBox/Countdown/WatchButton", 0.5f,
         0, true, true},
        {"skip once it shows", RewardedVideoMode::Always, "VideoOffer/OfferBox/SkipButton", 3.4f, 0, false,
         false},
        {"left alone", RewardedVideoMode::Always, nullptr, 8.2f, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        ResetServices();
        Videos(c.videos);
        StartAt(1);
        h.Step(3);  // the video service's start
        ShowPurchasePage();
        engine::GameObject& offer = Find("VideoOffer");
        EXPECT_FALSE(offer.activeSelf());
        Tap("FreeCoinsButton");
        ASSERT_TRUE(offer.activeSelf());
        const int before = Coins();
        h.StepSeconds(c.waitFirst);
        if (c.tap) Tap(c.tap);
        h.Step();
        EXPECT_EQ(Coins() - before, c.paid);
        EXPECT_EQ(offer.activeSelf(), c.offerStays);
        if (c.paid > 0) {
            EXPECT_EQ(game::IncentivePopUp::Instance->details->text, "50 COINS!");
        }
        EXPECT_EQ(game::PopUp::Instance->canvas->gameObject()->activeSelf(), c.dialog);
        if (c.offerStays) {
            EXPECT_NEAR(offer.GetComponent<game::UIVideoOffer>()->deltaTime, 1, 0.01f) << "counts down anew";
        }
    }

    // Back leaves the page: the scene reloads onto the assembly screen.
    ResetServices();
    StartAt(1);
    ShowPurchasePage();
    Tap("BackButton");
    EXPECT_TRUE(game::Navigation::Instance->isLoading);
    ASSERT_TRUE(h.StepUntil([] { return !game::UIPurchase::Instance && game::UIMenu::Instance; }, 300));
}

}  // namespace
