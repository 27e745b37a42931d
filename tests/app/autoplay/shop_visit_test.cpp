// The driver's visits between levels in the game's own scene: the parts shop and the purchase page played
// with taps and swipes through the input queue, and what the store holds afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/input_injector.h"
#include "app/autoplay/purchase_stepper.h"
#include "app/autoplay/shop_stepper.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_settings.h"
#include "game/economy/coin_system.h"
#include "game/economy/shop_ui_panel.h"
#include "game/screens/navigation.h"
#include "game/screens/ui_purchase.h"
#include "game/services/ad_service.h"
#include "tests/content/pages/page_scene_fixture.h"

namespace {

using app::autoplay::ShopCardPlace;
using game::ShopUIPanelStates;

class ShopVisitTest : public pagetest::PageSceneTest {
protected:
    // The video SDK keeps its state outside the fixture, so it is reset before the page scene is
    // set up as well as after the test.
    void SetUp() override {
        engine::RewardedVideoSdk::Reset();
        PageSceneTest::SetUp();
    }
    void TearDown() override {
        engine::RewardedVideoSdk::Reset();
        // Videos changes settings that outlive the fixture; putting the defaults back keeps one
        // test's video mode out of the next.
        engine::ServiceSettings::SetCurrent({});
        PageSceneTest::TearDown();
    }
    // Rewarded videos ready at once (or never), half a second long.
    static void Videos(engine::RewardedVideoMode mode) {
        engine::ServiceSettings s = engine::ServiceSettings::Current();  // the game's app key
        s.rewardedVideoMode = mode;
        s.rewardedVideoSeconds = 0.5f;
        engine::ServiceSettings::SetCurrent(s);
    }
    // Steps until `stepper` says the visit is over (false when it is not within the frames).
    bool Visit(const std::function<bool()>& stepper, int frames = 60 * 60) {
        // A stepper returns true while its visit goes on, the opposite of what StepUntil waits
        // for, hence the negation. Checking the condition is also what drives the visit forward.
        return h.StepUntil([&] { return !stepper(); }, frames);
    }
    // card counts from 0 within the row, so torso2 is card 1 of TorsoVIP. Only a stored 1 means
    // locked; a key never written reads as -1 and counts as not locked.
    static bool Locked(const std::string& row, int card) {
        return engine::Prefs::GetInt(row + "ShopCardInfo_locked_2343_" + std::to_string(card), -1) == 1;
    }

    app::autoplay::InputInjector hands;
    std::vector<std::string> lines;
    app::autoplay::ShopStepper::Say say = [this](const std::string& line) { lines.push_back(line); };
};

TEST_F(ShopVisitTest, TheFirstAffordableCardFollowsTabsPagesRowsAndColumnsAndSkipsRareAndVideoWithoutOne) {
    struct Case {
        const char* what;
        std::vector<std::string> owned;
        int coins;
        bool video;
        std::optional<ShopCardPlace> expected;
    };
    // The expected place is tab, row and card, the last two counted from 0: row 0 card 1 of the
    // torsos is torso2, row 1 card 0 the video card torso4. 149 coins are one short of torso2's
    // 150, and 499 do not reach the coin card beside torso4, so the search moves on to the legs.
    const Case cases[] = {
        {"the cheapest torso", {}, 16000, false, ShopCardPlace{ShopUIPanelStates::TORSO, 0, 1}},
        {"the next of its row", {"torso2"}, 16000, false, ShopCardPlace{ShopUIPanelStates::TORSO, 0, 2}},
        {"a video card while a video is offered",
         {"torso2", "torso3"},
         16000,
         true,
         ShopCardPlace{ShopUIPanelStates::TORSO, 1, 0}},
        {"no video: the coin card beside it",
         {"torso2", "torso3"},
         16000,
         false,
         ShopCardPlace{ShopUIPanelStates::TORSO, 1, 1}},
        {"torsos too dear: the legs",
         {"torso2", "torso3"},
         499,
         false,
         ShopCardPlace{ShopUIPanelStates::LEG, 0, 1}},
        {"everything before it owned: the weapons' second page",
         {"torso2",  "torso3",  "torso4", "torso5", "leg2",  "leg3",    "leg4",
          "leg5",    "hand2",   "hand3",  "hand4",  "hand5", "helmet2", "helmet3",
          "helmet4", "helmet5", "gun2",   "gun3",   "gun5",  "gun6",    "gun7"},
         16000,
         true,
         ShopCardPlace{ShopUIPanelStates::WEAPON, 0, 3}},
        {"nothing for 149 coins and no video", {}, 149, false, std::nullopt},
        {"for 149 coins a video card", {}, 149, true, ShopCardPlace{ShopUIPanelStates::TORSO, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An item's id is its own ownership key in Prefs. It is written before StartAt so that the
        // scene comes up with these items already owned.
        for (const auto& id : c.owned) engine::Prefs::SetInt(id, 1);
        StartAt(1);
        game::ShopUIPanel& panel = *game::ShopUIPanel::Instance;
        EXPECT_EQ(app::autoplay::FirstAffordableCard(panel, c.coins, c.video), c.expected);
        // Clears the case's owned items, which would otherwise shift the first free card of the
        // next one.
        engine::Prefs::DeleteAll();
    }
}

TEST_F(ShopVisitTest, AVisitBuysTheFirstCardTheCoinsPayAndTheStoreKeepsItOwnedAndUnlocked) {
    StartAt(1);
    game::CoinSystem::Instance().Coins(400);
    app::autoplay::ShopStepper shop(hands, say);
    ASSERT_TRUE(Visit([&] { return shop.Step(2); }));
    // One purchase ends the visit: 400 less 150 leaves 250, enough for leg2 at 150 too, yet a
    // single line is reported.
    ASSERT_EQ(lines, std::vector<std::string>{
                         "autoplay: level=2 shop=TorsoVIP item=torso2 price=150 videos=0/0 unlocked=yes "
                         "balance=250"});
    EXPECT_TRUE(game::StoreManager::IsPurchased("torso2"));
    EXPECT_FALSE(Locked("TorsoVIP", 1));
    EXPECT_TRUE(Locked("TorsoVIP", 2));
    EXPECT_FALSE(game::ShopUIPanel::Instance->m_Panel->activeSelf()) << "the shop is closed again";

    // The next visit: torso3 costs 300, more than is left, so the legs' first coin card is bought.
    shop.Reset();
    // Reset makes the finished stepper ready for another visit. lines is kept, so the new report
    // is its second entry.
    ASSERT_TRUE(Visit([&] { return shop.Step(3); }));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1],
              "autoplay: level=3 shop=LegVIP item=leg2 price=150 videos=0/0 unlocked=yes balance=100");
    EXPECT_EQ(game::CoinSystem::Instance().Coins(), 100);
    EXPECT_FALSE(Locked("LegVIP", 1));
}

TEST_F(ShopVisitTest, AVideoCardIsUnlockedWithOneVideoPerPressAndCostsNoCoins) {
    // The mode is set before StartAt, ahead of the video service's start.
    Videos(engine::RewardedVideoMode::Always);
    // With torso2 and torso3 owned, the first card left is torso4, which is paid for with videos.
    engine::Prefs::SetInt("torso2", 1);
    engine::Prefs::SetInt("torso3", 1);
    StartAt(1);
    h.Step(5);                                // the video service starts
    game::CoinSystem::Instance().Coins(300);  // too few for torso5 beside it; the video card comes first
    app::autoplay::ShopStepper shop(hands, say);
    ASSERT_TRUE(Visit([&] { return shop.Step(2); }));
    // A single visit presses the card three times, with one report per watched video; only the
    // third turns unlocked to yes, and the balance stays at 300 throughout.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "autoplay: level=2 shop=TorsoEpic item=torso4 price=0 videos=1/3 unlocked=no balance=300",
                  "autoplay: level=2 shop=TorsoEpic item=torso4 price=0 videos=2/3 unlocked=no balance=300",
                  "autoplay: level=2 shop=TorsoEpic item=torso4 price=0 videos=3/3 unlocked=yes "
                  "balance=300"}));
    EXPECT_TRUE(game::StoreManager::IsPurchased("torso4"));
    // The watch count is stored per card, here card 0 of TorsoEpic.
    EXPECT_EQ(engine::Prefs::GetInt("TorsoEpicShopCardInfo_addWatched_2343_0"), 3);
    EXPECT_FALSE(Locked("TorsoEpic", 0));
}

TEST_F(ShopVisitTest, WithTooFewCoinsAndNoVideoTheShopIsOpenedAndClosedAndNothingChanges) {
    Videos(engine::RewardedVideoMode::Never);
    StartAt(1);
    // One coin below the cheapest price, 150, and with videos off no card can be had, so the visit
    // has to end by itself and report nothing.
    game::CoinSystem::Instance().Coins(149);
    app::autoplay::ShopStepper shop(hands, say);
    ASSERT_TRUE(Visit([&] { return shop.Step(2); }));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(game::CoinSystem::Instance().Coins(), 149);
    EXPECT_FALSE(game::ShopUIPanel::Instance->m_Panel->activeSelf());
}

TEST_F(ShopVisitTest, ThePurchasePageIsSwipedToTheItemWhichIsBoughtOrChosenAndTheBackKeyLeavesIt) {
    struct Case {
        const char* what;
        int visit;  // even: the characters
        int balance;
        std::vector<std::string> owned;
        std::string line;
        std::string key, chosen;
        int swipes;  // at least
    };
    // In the first case 350 less 100 leaves 250 after buying char1. In the second the odd visit
    // number opens the sticks, and price=0 with the balance still at 99 shows that stick3 was only
    // chosen, not bought.
    const Case cases[] = {
        {"the first character not owned is bought",
         0,
         350,
         {},
         "autoplay: level=2 purchase=char1 list=character_template_key price=100 balance=250",
         "character_template_key",
         "char1",
         1},
        {"too few coins: an owned stick further on is chosen",
         1,
         99,
         {"stick3"},
         "autoplay: level=2 purchase=stick3 list=stick_template_key price=0 balance=99",
         "stick_template_key",
         "stick3",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& id : c.owned) engine::Prefs::SetInt(id, 1);
        engine::Prefs::SetInt("VIRTUAL_CURRENCY", c.balance);
        StartAt(1);
        // The fixture's list is shared by the cases, so the previous line must go before the exact
        // comparison below.
        lines.clear();
        app::autoplay::PurchaseStepper purchase(hands, say);
        ASSERT_TRUE(Visit([&] { return purchase.Step(2, c.visit); }));
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        EXPECT_EQ(engine::Prefs::GetString(c.key), c.chosen);
        // Holds for both outcomes: bought during this visit, or owned beforehand.
        EXPECT_TRUE(game::StoreManager::IsPurchased(c.chosen));
        EXPECT_GE(purchase.swipes(), c.swipes);
        EXPECT_TRUE(purchase.leftPage());
        // The Back key's reload brings the menu back.
        ASSERT_TRUE(h.StepUntil([] { return game::UIMenu::Instance && !game::UIPurchase::Instance; }, 300));
        engine::Prefs::DeleteAll();
    }
}

}  // namespace
