/*
 * Drives the shop panel on a small table of its own and checks what each card shows, what an
 * unlock costs and what is stored. The fixture sets the video service first and then loads the
 * scene, which builds the panel from the test rows; a reload through Start builds a new panel and
 * renews the shop reference. Tests act through buttons or through OnACrdClicked, whose last
 * argument is true to select a card and false to try to unlock it. Look turns a card's visible
 * badge into a word, so a whole page can be compared at once. Balance and ownership live outside
 * the panel, in the coin system and the store manager.
 */
#include "content/pages/shop_panel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/scene_dialogs.h"
#include "content/scene_screens.h"
#include "engine/prefs/prefs.h"
#include "engine/services/consent_sdk.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/coin_system.h"
#include "game/economy/shop_menu_buttons.h"
#include "game/economy/shop_ui_panel.h"
#include "game/economy/store_item_card_view.h"
#include "game/screens/pop_up.h"
#include "game/screens/ui_menu.h"
#include "tests/engine/prefs/prefs_fixture.h"
#include "tests/game/game_scene_fixture.h"
#include "tests/support/ui_input.h"

namespace {

using game::ShopCardInfo;
using game::ShopCardInfoPurchaseType;
using game::ShopCardInfoRarity;
using game::ShopUIPanel;
using game::ShopUIPanelStates;
using game::StoreItemCardView;

// Kept short so that a video ends well within the 120 frames FinishVideo allows.
constexpr float kVideoSeconds = 0.2f;

// Leaves the purchase type at its default, which is payment by coins, and the rarity to Row.
ShopCardInfo Coin(const std::string& id, int cost, bool locked = true) {
    ShopCardInfo card;
    card.StoreID = id;
    card.Cost = cost;
    card.IsLocked = locked;
    return card;
}

// Starts as a locked card costing no coins; the number of videos takes the place of the price.
ShopCardInfo Videos(const std::string& id, int videos) {
    ShopCardInfo card = Coin(id, 0);
    card.PurchaseType = ShopCardInfoPurchaseType::ADS;
    card.MaxAdsNeedsToWatch = videos;
    return card;
}

// Overwrites the rarity of every card, so a row and its cards cannot disagree. The row's name also
// begins the preference keys of its cards, so renaming a row here changes the keys that the tests
// read.
game::ShopData Row(const std::string& name, ShopCardInfoRarity rarity, std::vector<ShopCardInfo> cards) {
    game::ShopData row;
    row.NameofData = name;
    for (auto& card : cards) card.Rarity = rarity;
    row.Info = std::move(cards);
    return row;
}

// Torso: four VIP cards (two pages), one EPIC, one RARE. Legs have two rows only, hands one short row,
// the head none: a category shorter than the torso.
content::ShopTable TestRows() {
    content::ShopTable table;
    // A page shows three cards of a row, so the fourth VIP card, torso4, is what makes the second
    // page. torso1 starts unlocked.
    table.rows[0] = {
        Row("TorsoVIP", ShopCardInfoRarity::VIP,
            {Coin("torso2", 200), Videos("torso3", 3), Coin("torso1", 0, false), Coin("torso4", 500)}),
        Row("TorsoEpic", ShopCardInfoRarity::EPIC, {Coin("torso5", 800)}),
        Row("TorsoRare", ShopCardInfoRarity::RARE, {Coin("torso6", 0)})};
    // The second row exists but holds no cards, while the third is absent altogether; the panel
    // has to treat both as coming soon. Index 3, the head, is left without rows.
    table.rows[1] = {Row("LegVIP", ShopCardInfoRarity::VIP, {Coin("leg2", 150), Coin("leg3", 300)}),
                     Row("LegEpic", ShopCardInfoRarity::EPIC, {})};
    table.rows[2] = {Row("HandVIP", ShopCardInfoRarity::VIP, {Coin("hand2", 150)})};
    table.rows[4] = {Row("WeaponVIP", ShopCardInfoRarity::VIP, {Coin("gun1", 0, false), Videos("gun2", 1)})};
    return table;
}

class ShopPanelTest : public gametest::GameSceneTest {
protected:
    // The services are reset and the video mode is set before Start, so the scene loads with them
    // already in place.
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::ServiceCallbacks::Clear();
        engine::RewardedVideoSdk::Reset();
        engine::ConsentSdk::Reset();
        SetVideos(engine::RewardedVideoMode::Always);
        Start();
    }
    void TearDown() override {
        engine::ServiceSettings::SetCurrent({});
        engine::ServiceCallbacks::Clear();
        engine::RewardedVideoSdk::Reset();
        engine::ConsentSdk::Reset();
        GameSceneTest::TearDown();
    }
    // The panel gets the fixture's rows, so the prices and looks expected below can be traced to
    // TestRows.
    void BuildExtras(game::Controller*) override {
        content::BuildSceneScreens();
        content::BuildSceneDialogs();
        content::BuildShopPanel(rows, nullptr);
    }
    // Begins with default settings and not the current ones, so nothing from an earlier call is
    // carried along.
    static void SetVideos(engine::RewardedVideoMode mode) {
        engine::ServiceSettings settings;
        settings.adsAndroidAppKey = "desk-a-1234";
        settings.rewardedVideoMode = mode;
        settings.rewardedVideoSeconds = kVideoSeconds;
        engine::ServiceSettings::SetCurrent(settings);
    }
    // Also serves as a reload. The old panel goes with its scene, so shop must be fetched again
    // before it is used.
    void Start() {
        LoadGame(2);
        h.Step(3);
        ASSERT_TRUE(ShopUIPanel::Instance);
        shop = ShopUIPanel::Instance;
    }
    // The menu's shop button, pressed by the pointer.
    void OpenByMenu() {
        test::UiInput input(h);
        input.Tap(test::UiInput::ScreenCentre(
            static_cast<const engine::RectTransform*>(game::UIMenu::Instance->m_ShopButton->transform())));
    }
    // Row and column are not checked against the grid, so they must name an existing view.
    StoreItemCardView& View(int row, int column) { return *shop->m_allcardVieds[row].CardViews[column]; }
    // Counts the parents too: a badge that is switched on inside a closed panel still reads as not
    // shown.
    static bool On(const engine::Ref<engine::GameObject>& obj) { return obj && obj->activeInHierarchy(); }
    // The look a view shows, by its visible badge.
    std::string Look(int row, int column) {
        // The first badge showing decides, with coming soon ahead of the others. With the panel
        // closed none is visible and the result is a question mark.
        StoreItemCardView& v = View(row, column);
        if (On(v.m_ComingSoonObj)) return "soon";
        if (On(v.m_Priced)) return "coins";
        if (On(v.m_WatchAd)) return "videos";
        if (On(v.m_RareLock)) return "rare";
        if (v.m_ItemIconUnlocked && v.m_ItemIconUnlocked->gameObject()->activeInHierarchy())
            return "unlocked";
        return "?";
    }
    bool UnlockShown() const { return shop->m_UnlockButton->gameObject()->activeInHierarchy(); }
    void PressUnlock() {
        shop->m_UnlockButton->Press();
        h.Step();
    }
    // Lets the desktop video run out, so the next one can be asked for.
    void FinishVideo() {
        // The two further frames after the video ends leave room for its callbacks to be
        // delivered.
        ASSERT_TRUE(h.StepUntil([] { return !engine::RewardedVideoSdk::IsShowing(); }, 120));
        h.Step(2);
    }
    static int Coins() { return game::CoinSystem::Instance().Coins(); }

    content::ShopTable rows = TestRows();
    engine::Ref<ShopUIPanel> shop;
};

TEST_F(ShopPanelTest, TheMenusShopButtonOpensTheTorsoCategoryWithTwoPages) {
    EXPECT_FALSE(shop->m_Panel->activeSelf());
    OpenByMenu();
    ASSERT_TRUE(shop->m_Panel->activeSelf());
    EXPECT_EQ(shop->m_CurrentState, ShopUIPanelStates::TORSO);
    EXPECT_TRUE(On(shop->m_TorsoBtn->m_Selected));
    EXPECT_FALSE(On(shop->m_WeaponBtn->m_Selected));
    EXPECT_EQ(shop->GetBodyPartPageCounts(), 2);
    EXPECT_FALSE(shop->m_PagePrevBtn->gameObject()->activeSelf());
    EXPECT_TRUE(shop->m_PageNxtBtn->gameObject()->activeSelf());
    // Read row by row: torso2 for coins, torso3 for videos, torso1 unlocked, then torso5, an empty
    // place beside it, and torso6.
    const std::vector<std::string> page0 = {Look(0, 0), Look(0, 1), Look(0, 2),
                                            Look(1, 0), Look(1, 1), Look(2, 0)};
    EXPECT_EQ(page0, (std::vector<std::string>{"coins", "videos", "unlocked", "coins", "soon", "rare"}));
    EXPECT_TRUE(On(View(0, 0).m_CardSelected));
    EXPECT_EQ(View(0, 0).m_CoinTxt->text, "200");
    EXPECT_EQ(View(0, 1).m_AdsTxt->text, "0/3");
    EXPECT_TRUE(On(shop->m_AllPageIndicators[0]) && On(shop->m_AllPageIndicators[1]));
    EXPECT_FALSE(On(shop->m_AllPageIndicators[2]));
    // The first child of a dot marks the current page; the dot itself shows merely that the page
    // exists.
    EXPECT_TRUE(shop->m_AllPageIndicators[0]->transform()->GetChild(0)->gameObject()->activeSelf());
    // The item unlocked in the rows was handed over at start.
    EXPECT_TRUE(game::StoreManager::IsPurchased("torso1"));

    shop->m_PageNxtBtn->Press();
    h.Step();
    EXPECT_EQ(shop->m_CurrentPage, 1);
    // Page 1 starts at the fourth card of the row, torso4 for 500. The single EPIC card is on page
    // 0, so its row is empty here.
    EXPECT_EQ(Look(0, 0), "coins");
    EXPECT_EQ(View(0, 0).m_CoinTxt->text, "500");
    EXPECT_EQ(Look(0, 1), "soon");
    EXPECT_EQ(Look(1, 0), "soon");
    EXPECT_TRUE(shop->m_PagePrevBtn->gameObject()->activeSelf());
    EXPECT_FALSE(shop->m_PageNxtBtn->gameObject()->activeSelf());
    EXPECT_TRUE(shop->m_AllPageIndicators[1]->transform()->GetChild(0)->gameObject()->activeSelf());

    shop->m_BackButton->Press();
    h.Step();
    EXPECT_FALSE(shop->m_Panel->activeSelf());
}

TEST_F(ShopPanelTest, ACoinCardUnlocksWhenTheBalanceCoversItsCostAndIsKeptAcrossReloads) {
    std::vector<std::string> events;
    game::StoreManager::OnPurchaseComplete.Subscribe(
        [&](const std::string& id, bool ok) { events.push_back(id + (ok ? ":ok" : ":no")); });
    // One coin short of the 200 that torso2 costs.
    game::CoinSystem::Instance().Coins(199);
    shop->Open();
    ASSERT_TRUE(UnlockShown());
    EXPECT_FALSE(shop->m_UnlockButton->interactable());
    // The check holds for a press that gets through too: nothing is paid, nothing opens.
    shop->OnACrdClicked(ShopUIPanelStates::TORSO, 0, 0, false);
    h.Step();
    EXPECT_EQ(Coins(), 199);
    EXPECT_EQ(Look(0, 0), "coins");
    EXPECT_FALSE(game::PopUp::Instance->canvas->gameObject()->activeSelf());
    EXPECT_TRUE(events.empty());

    // Exactly the cost, which must be enough. The panel is opened again so that the button
    // reflects the new balance.
    game::CoinSystem::Instance().Coins(200);
    shop->Open();
    EXPECT_TRUE(shop->m_UnlockButton->interactable());
    PressUnlock();
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(game::StoreManager::IsPurchased("torso2"));
    EXPECT_EQ(events, std::vector<std::string>{"torso2:ok"});
    EXPECT_EQ(Look(0, 0), "unlocked");
    EXPECT_FALSE(UnlockShown());

    Start();  // a scene reload makes fresh working copies from the rows and the store
    shop->Open();
    EXPECT_EQ(Look(0, 0), "unlocked");
    EXPECT_EQ(Coins(), 0);
}

// The payment and the item land in one commit, so a game killed at any moment of the unlock keeps both or
// neither: while the purchase is announced nothing of it is committed yet, and afterwards all of it is.
TEST_F(ShopPanelTest, ACoinUnlockCommitsThePaymentAndTheItemTogether) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const auto dir =
        std::filesystem::path(testing::TempDir()) / ("robot_arena_shop_unlock_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(engine::Prefs::Open(dir));
    // SetUp loaded the scene on the in-memory store, so it is loaded again to start from the file
    // store.
    Start();
    game::CoinSystem::Instance().Coins(250);
    // A separate connection sees only committed data, which is what a game killed at that moment
    // would find on its next start.
    engine::prefs_test::RawDb committed(dir / "prefs.sqlite");
    auto paymentAndItem = [&] {
        // A key without a row is left out of the text, so an item not yet committed is simply
        // missing. Sorting by key fixes the order of the two entries.
        return committed.Scalar(
            "SELECT group_concat(key || '=' || value, ' ') FROM (SELECT key, value FROM prefs WHERE key IN "
            "('VIRTUAL_CURRENCY', 'torso2') ORDER BY key)");
    };
    std::string duringUnlock;
    // Runs in the middle of the unlock, when the purchase is announced.
    game::StoreManager::OnPurchaseComplete.Subscribe(
        [&](const std::string&, bool) { duringUnlock = paymentAndItem(); });
    shop->Open();
    PressUnlock();
    // Still the old balance and no item. Afterwards the 200 for torso2 is gone, leaving 50, and
    // the item is there.
    EXPECT_EQ(duringUnlock, "VIRTUAL_CURRENCY=250");
    EXPECT_EQ(paymentAndItem(), "VIRTUAL_CURRENCY=50 torso2=1");
    // The handler refers to local variables of this test, so it must not outlive them. The store
    // is then closed before its directory is deleted.
    game::StoreManager::OnPurchaseComplete.Clear();
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(ShopPanelTest, AVideoCardCountsOneVideoPerPressAndUnlocksOnTheLast) {
    shop->Open();
    shop->OnACrdClicked(ShopUIPanelStates::TORSO, 1, 0, true);  // a tap selects it
    ASSERT_EQ(shop->m_CurrentCardIdx, 1);
    ASSERT_TRUE(UnlockShown());
    // The count is checked one frame after the press, before FinishVideo waits for the video to
    // end; that wait is needed before the next press can ask for another one.
    for (const char* expected : {"1/3", "2/3"}) {
        PressUnlock();
        EXPECT_EQ(View(0, 1).m_AdsTxt->text, expected);
        EXPECT_EQ(Look(0, 1), "videos");
        FinishVideo();
    }
    PressUnlock();
    EXPECT_EQ(Look(0, 1), "unlocked");
    EXPECT_TRUE(game::StoreManager::IsPurchased("torso3"));
    EXPECT_FALSE(UnlockShown());
    // The key ends in the card's index within its row: torso3 is card 1 of TorsoVIP.
    EXPECT_EQ(engine::Prefs::GetInt("TorsoVIPShopCardInfo_addWatched_2343_1"), 3);
}

TEST_F(ShopPanelTest, WithNoVideoReadyTheDialogSaysSoAndTheCardIsUnchanged) {
    SetVideos(engine::RewardedVideoMode::Never);
    engine::RewardedVideoSdk::Reset();
    Start();
    shop->Open();
    shop->OnACrdClicked(ShopUIPanelStates::TORSO, 1, 0, true);
    PressUnlock();
    h.StepSeconds(0.5f);
    game::PopUp& dialog = *game::PopUp::Instance;
    EXPECT_TRUE(dialog.canvas->gameObject()->activeSelf());
    EXPECT_EQ(dialog.details->text, "Ad isn't available right now.");
    EXPECT_EQ(dialog.submitTextValue->text, "OK");
    EXPECT_FALSE(dialog.cancel->activeSelf());
    EXPECT_EQ(View(0, 1).m_AdsTxt->text, "0/3");
    EXPECT_EQ(engine::Prefs::GetInt("TorsoVIPShopCardInfo_addWatched_2343_1"), 0);
}

// A gift box or a duel gave the item: the card is open and never charged.
TEST_F(ShopPanelTest, ACardWhoseItemIsOwnedShowsUnlockedAndIsNeverCharged) {
    // Given after the scene has started, so the panel has to notice the ownership when it opens
    // and not only when its cards are made.
    game::StoreManager::GiveProduct("torso2", 1);
    game::CoinSystem::Instance().Coins(1000);
    shop->Open();
    EXPECT_EQ(Look(0, 0), "unlocked");
    EXPECT_FALSE(UnlockShown());
    // An unlock attempt on the owned card. 1000 coins would cover its price of 200, so a charge
    // would leave 800.
    shop->OnACrdClicked(ShopUIPanelStates::TORSO, 0, 0, false);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(engine::Prefs::GetInt("TorsoVIPShopCardInfo_locked_2343_0"), 0);
    EXPECT_TRUE(game::StoreManager::IsPurchased("torso2"));
}

TEST_F(ShopPanelTest, ARareCardOpensOnlyWhenItsItemIsGrantedInPlay) {
    game::CoinSystem::Instance().Coins(1000);
    shop->Open();
    // Cards are numbered across the rows, three to a row, so 6 is row 2, column 0. Its cost is 0
    // and there are coins to spare, so neither can be what keeps it locked.
    shop->OnACrdClicked(ShopUIPanelStates::TORSO, 6, 0, true);
    EXPECT_EQ(Look(2, 0), "rare");
    EXPECT_FALSE(UnlockShown());
    EXPECT_TRUE(On(shop->m_MsgUnlockByGameplay));
    shop->OnACrdClicked(ShopUIPanelStates::TORSO, 6, 0, false);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_FALSE(game::StoreManager::IsPurchased("torso6"));

    game::StoreManager::GiveProduct("torso6", 1);
    // Selecting the card again makes the panel look at the ownership anew and swap the badge.
    shop->OnACrdClicked(ShopUIPanelStates::TORSO, 6, 0, true);
    EXPECT_EQ(Look(2, 0), "unlocked");
    EXPECT_FALSE(On(shop->m_MsgUnlockByGameplay));
}

// Legs have two rows, hands one short row and the head none, against three torso rows: every place
// without a card shows the coming-soon look and a selection there reads nothing beyond the rows.
TEST_F(ShopPanelTest, ACategoryWithFewerRowsOrCardsThanTheTorsoShowsTheMissingCardsAsComingSoon) {
    shop->Open();
    struct Case {
        const char* name;
        engine::Ref<game::ShopMenuButtons> tab;
        std::vector<std::string> looks;  // row 0 columns 0-2, then rows 1 and 2 column 0
    } cases[] = {
        {"legs", shop->m_LegBtn, {"coins", "coins", "soon", "soon", "soon"}},
        {"hands", shop->m_HandBtn, {"coins", "soon", "soon", "soon", "soon"}},
        {"head", shop->m_HeadBtn, {"soon", "soon", "soon", "soon", "soon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tab->OnClickObservers();
        EXPECT_EQ((std::vector<std::string>{Look(0, 0), Look(0, 1), Look(0, 2), Look(1, 0), Look(2, 0)}),
                  c.looks);
        // Page 1 of the torso's two pages, and every card index of the grid.
        for (int page : {0, 1})
            for (int card = 0; card < 9; ++card) {
                // Each index is both selected and tried for unlocking. None of these categories
                // has a second page, so page 1 points past every one of their cards.
                shop->OnACrdClicked(shop->m_CurrentState, card, page, true);
                shop->OnACrdClicked(shop->m_CurrentState, card, page, false);
            }
        EXPECT_EQ(Look(2, 2), "soon");
    }
    EXPECT_FALSE(game::StoreManager::IsPurchased("leg2")) << "no coins were given";

    // Card 4 (row 1, column 1) where row 1 has no card there moves to the first row that has one.
    shop->m_TorsoBtn->OnClickObservers();
    // TorsoEpic has a card in column 0 only. The selection keeps its column and goes to row 0,
    // where column 1 holds torso3, which is index 1.
    shop->OnACrdClicked(ShopUIPanelStates::TORSO, 4, 0, true);
    EXPECT_EQ(shop->m_CurrentCardIdx, 1);
    EXPECT_TRUE(On(View(0, 1).m_CardSelected));
}

TEST_F(ShopPanelTest, SwitchingTabsResetsToTheFirstCardOnTheFirstPage) {
    shop->Open();
    // Leaves the first page beforehand, so the page 0 expected after the switch is a real reset.
    shop->m_PageNxtBtn->Press();
    h.Step();
    shop->m_WeaponBtn->OnClickObservers();
    EXPECT_EQ(shop->m_CurrentState, ShopUIPanelStates::WEAPON);
    EXPECT_EQ(shop->m_CurrentPage, 0);
    EXPECT_EQ(shop->m_CurrentCardIdx, 0);
    // The weapons have two cards in a single row, which fit on one page, so neither page button
    // nor any dot is needed.
    EXPECT_EQ(shop->GetGunsPageCounts(), 1);
    EXPECT_FALSE(shop->m_PagePrevBtn->gameObject()->activeSelf());
    EXPECT_FALSE(shop->m_PageNxtBtn->gameObject()->activeSelf());
    for (const auto& dot : shop->m_AllPageIndicators) EXPECT_FALSE(dot->activeSelf());
    EXPECT_EQ(Look(0, 0), "unlocked");
    EXPECT_EQ(Look(0, 1), "videos");
}

}  // namespace
