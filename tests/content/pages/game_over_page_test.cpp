/*
 * Plays levels to their end and checks what the game-over page pays, shows and stores. FinishLevel
 * does the common part: it starts a level, enters the fight, gives the robot a set number of parts
 * and ends the level, which brings up the page. The tests then press its buttons through a
 * simulated pointer and read the outcome from the stored preferences, the page's handles and the
 * pop-ups. Clock, analytics reports and opened links run through hooks into the fixture.
 * Preferences, video mode and time must be set before FinishLevel, since the scene and the page
 * read them as they start.
 */
#include <algorithm>
#include <ctime>
#include <functional>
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
#include "game/combat/common_view.h"
#include "game/combat/part.h"
#include "game/control/player_controller.h"
#include "game/economy/item_info.h"
#include "game/economy/ui_game_play_currency.h"
#include "game/screens/navigation.h"
#include "game/screens/pop_up.h"
#include "game/screens/score_manager.h"
#include "game/screens/ui_game_over.h"
#include "game/screens/ui_game_over_score.h"
#include "game/services/analytics_service.h"
#include "game/services/incentive_pop_up.h"
#include "game/services/incentive_service.h"
#include "game/services/ui_character_gift.h"
#include "page_scene_fixture.h"
#include "tests/support/local_time.h"
#include "tests/support/ui_input.h"

namespace {

using engine::Prefs;
using game::UIGameOver;
using test::At;

constexpr int kNormalLevel = 1;
constexpr int kBossLevel = 4;  // a boss arena in the level table
constexpr int kTutorial = 0;
constexpr const char* kCoins = "VIRTUAL_CURRENCY";
// Stored fill of the gift-box bar as a float, where 1 is full.
constexpr const char* kGiftKey = "SUITE_UNLOCK";

// Reads the balance through the store, the same way for every payment check, so the tests compare
// differences and not absolute amounts.
int Coins() {
    return game::StoreManager::GetBalance(kCoins);
}

// Counts an empty or destroyed handle as not shown, and also an active object under a hidden
// parent. A false result does not tell these apart.
bool Shown(const engine::Ref<engine::GameObject>& obj) {
    return obj && obj->activeInHierarchy();
}

template <typename T>
bool Shown(const engine::Ref<T>& c) {
    // The same rule for a handle to a component, decided by the object it sits on.
    return c && c->gameObject()->activeInHierarchy();
}

// Points the static hooks for time, reports and links at members of the fixture. They capture
// this, so TearDown clears them before the fixture is gone.
class GameOverPageTest : public pagetest::PageServicesTest {
protected:
    void SetUp() override {
        PageServicesTest::SetUp();
        // The hook reads the member at every call, so a test moves the clock just by assigning
        // now.
        game::IncentiveService::clock = [this] { return now; };
        game::AnalyticsService::reportWatcher = [this](std::string_view e) { reports.emplace_back(e); };
        engine::Application::urlOpener = [this](const std::string& url) { opened = url; };
    }
    void TearDown() override {
        game::IncentiveService::clock = {};
        game::AnalyticsService::reportWatcher = {};
        engine::Application::urlOpener = {};
        PageServicesTest::TearDown();
    }
    // Whether the video stand-in has a video ready, for the scene loads that follow.
    static void Videos(bool available) {
        PageServicesTest::Videos(
            available ? engine::RewardedVideoMode::Always : engine::RewardedVideoMode::Never, 0.2f);
    }

    // Plays level `index` up to its end with `carried` parts on the player's robot; the game-over page is
    // up (before or after its first frame) when this returns.
    void FinishLevel(int index, bool won, int carried) {
        StartAt(index);
        // A failed ASSERT in this helper ends the helper, not the calling test, which then goes on
        // to its own checks.
        ASSERT_TRUE(EnterFight());
        h.StepSeconds(0.5f);  // the loading image over the swap to the fight is gone
        game::PlayerController& player = *game::Controller::self->playerController;
        ASSERT_TRUE(player.mainPlayerCommonView);
        game::CommonView& robot = *player.mainPlayerCommonView;
        // Parts the robot already had are dropped, so the level's coins depend on carried alone.
        robot.collectedPartsList.clear();
        for (int i = 0; i < carried; ++i) {
            auto* o =
                engine::GameObject::Create("Carried" + std::to_string(i), robot.collectedPartHolder.get());
            o->AddComponent<engine::BoxCollider>();
            robot.collectedPartsList.push_back(o->AddComponent<game::Part>());
            // An inactive part still counts for the coins, as they go by the list: six of these
            // give 30.
            o->SetActive(false);
        }
        // Taken right before the level ends, so the difference to a later balance holds what the
        // ending and the page have paid.
        coinsBefore = Coins();
        levels().OnLevelFinish(won);
        // The page pays and fills its labels when it starts, so it gets a frame before a test
        // reads it.
        h.Step();
        ASSERT_TRUE(UIGameOver::Instance);
        page = UIGameOver::Instance;
    }

    // The id of the part the gift box hands out next.
    std::string NextGiftId() {
        // A negative index means that no part is left to give, and becomes an empty id here.
        const int index = assembler().GetRandomPartForGift(false, false);
        return index < 0 ? "" : assembler().giftBoxPartList[index].id;
    }

    // Presses a button on the page through the pointer.
    void Tap(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        // Presses the button's place on the screen instead of calling its handler, so a hidden
        // button does not react and the press goes through the same path as a player's.
        input.Tap(test::UiInput::ScreenCentre(static_cast<engine::RectTransform*>(button->transform())));
    }

    // Steps until the scene was reloaded behind the fade (a new menu page is up and the overlay gone).
    bool Reloaded(const engine::Ref<game::UIMenu>& old) {
        // The caller copies the menu handle before the press that reloads. Waiting for the old
        // handle to test empty and for isLoading to drop keeps the wait from ending halfway, with
        // the new menu still under the fade.
        return h.StepUntil([&] {
            return game::UIMenu::Instance && game::UIMenu::Instance.get() != old.get() && !old &&
                   game::Navigation::Instance && !game::Navigation::Instance->isLoading;
        });
    }

    // Taps an offer box or a panel's button through the pointer.
    void TapObject(const engine::Ref<engine::GameObject>& obj) {
        ASSERT_TRUE(obj);
        // An object without a Button gives an empty handle, which the ASSERT in Tap reports.
        Tap(engine::Ref<engine::Button>(obj->GetComponent<engine::Button>()));
    }
    bool Reported(std::string_view event) const {
        // Looks for an exact match among everything reported since the list was last cleared, in
        // whatever order it came.
        return std::find(reports.begin(), reports.end(), event) != reports.end();
    }

    test::UiInput input{h};
    engine::Ref<UIGameOver> page;
    int coinsBefore = 0;
    // Late in the evening on purpose, so the six-hour wait for the daily gift runs over midnight.
    std::tm now = At(2024, 3, 7, 23, 0);
    std::vector<std::string> reports;
    std::string opened;
};

// --- coins ---

struct CoinCase {
    const char* name;
    int level;
    bool won;
    int carried;
    int collectable;  // the level's coin amount
    int paid;         // paid when the page starts
};

TEST_F(GameOverPageTest, TheLevelsCoinsArePaidWhenThePageStarts) {
    // Each carried part is worth 5 coins and a won or lost boss arena adds 200: 6 parts give 30 or
    // 230, and 2 parts on the boss level give 210. A loss still computes the amount but pays 0.
    const CoinCase cases[] = {
        {"normal win", kNormalLevel, true, 6, 30, 30}, {"boss win", kBossLevel, true, 6, 230, 230},
        {"tutorial win", kTutorial, true, 6, 30, 30},  {"win carrying nothing", kNormalLevel, true, 0, 0, 0},
        {"loss", kNormalLevel, false, 6, 30, 0},       {"boss loss", kBossLevel, false, 2, 210, 0},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins without stored coins, levels or gift progress from the one before.
        Prefs::DeleteAll();
        FinishLevel(c.level, c.won, c.carried);
        EXPECT_EQ(levels().collectableCoins, c.collectable);
        EXPECT_EQ(Coins() - coinsBefore, c.paid);
        EXPECT_EQ(game::UIGamePlayCurrency::Instance->currencyText->text, std::to_string(Coins()));
        // The label gets the amount after a loss too, where its hidden parent keeps it from view.
        EXPECT_EQ(page->CoinCollectPanel_CoinText->text, "+" + std::to_string(c.collectable));
        EXPECT_EQ(Shown(page->win), c.won);
        EXPECT_EQ(Shown(page->confettiParticle), c.won);
        EXPECT_EQ(Shown(page->failed), !c.won);
        EXPECT_EQ(Shown(page->retryButton), !c.won);
        // The coins and the bonus button share a parent that a loss hides.
        EXPECT_EQ(Shown(page->CoinCollectPanel_CoinText), c.won);
        EXPECT_EQ(Shown(page->CoinCollectPanel_WatchAd), c.won);
        EXPECT_TRUE(game::GlobalData::isGameOver);
    }
}

TEST_F(GameOverPageTest, TheVideoBonusPaysThreeTimesTheLevelsCoinsAndSaysSo) {
    // Chosen before the level starts, because the mode takes effect with the scene loads that
    // follow.
    Videos(true);
    FinishLevel(kNormalLevel, true, 6);
    h.Step(3);  // the video service's start
    // Without a ready video the tap would open the dialog instead, so this is settled before the
    // bonus is tested.
    ASSERT_TRUE(engine::RewardedVideoSdk::IsRewardedVideoAvailable());
    Tap(page->CoinCollectPanel_WatchAd);
    // 6 parts give 30 coins at the start of the page, and the video adds three times that, 90, for
    // 120 in all.
    EXPECT_EQ(Coins() - coinsBefore, 30 + 90);
    EXPECT_TRUE(page->BonusGranted());
    EXPECT_FALSE(Shown(page->CoinCollectPanel_WatchAd));
    ASSERT_TRUE(game::IncentivePopUp::Instance);
    EXPECT_EQ(game::IncentivePopUp::Instance->details->text, "90 COINS!");
    EXPECT_EQ(game::UIGamePlayCurrency::Instance->currencyText->text, std::to_string(Coins()));
    EXPECT_TRUE(h.StepUntil([] { return game::IncentivePopUp::Instance->isOpen; }, 60));

    // Its button reloads the scene: the coins stay paid.
    const engine::Ref<game::UIMenu> oldMenu = menu;
    game::IncentivePopUp::Instance->ButtonAction();
    ASSERT_TRUE(Reloaded(oldMenu));
    // coinsBefore is a plain number in the fixture, so it still serves as the base after the scene
    // and its objects were replaced.
    EXPECT_EQ(Coins() - coinsBefore, 120);
}

TEST_F(GameOverPageTest, TheBonusIsPaidOnceWhenItsPopUpIsClosedWithBack) {
    Videos(true);
    FinishLevel(kNormalLevel, true, 4);
    h.Step(3);
    Tap(page->CoinCollectPanel_WatchAd);
    // 4 parts give 20 coins and the bonus 60, so 80 is the total that must not grow any more.
    ASSERT_EQ(Coins() - coinsBefore, 20 + 60);
    ASSERT_TRUE(h.StepUntil([] { return game::IncentivePopUp::Instance->isOpen; }, 60));
    input.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.StepUntil([] { return !game::IncentivePopUp::Instance->isOpen; }, 60));
    h.StepSeconds(0.5f);  // wait out the video stand-in so another one could be shown
    ASSERT_TRUE(UIGameOver::Instance) << "Back closes the pop-up, the page stays";

    // The button is gone; asked for again, the bonus pays nothing more.
    EXPECT_FALSE(Shown(page->CoinCollectPanel_WatchAd));
    // Called directly because the hidden button can no longer be reached by the pointer. The guard
    // against a second payment must therefore sit in the action and not just in the button's
    // visibility.
    page->Get3xBonusAddButtonClick();
    h.Step(2);
    EXPECT_EQ(Coins() - coinsBefore, 80);
    EXPECT_FALSE(game::IncentivePopUp::Instance->isOpen);
}

TEST_F(GameOverPageTest, WithoutAVideoTheBonusOpensTheDialogAndPaysNothing) {
    Videos(false);
    FinishLevel(kNormalLevel, true, 6);
    h.Step(3);
    Tap(page->CoinCollectPanel_WatchAd);
    EXPECT_EQ(Coins() - coinsBefore, 30);
    EXPECT_FALSE(page->BonusGranted());
    // An unpaid bonus leaves its button in place, so the player can try again.
    EXPECT_TRUE(Shown(page->CoinCollectPanel_WatchAd));
    ASSERT_TRUE(game::PopUp::Instance);
    EXPECT_EQ(game::PopUp::Instance->details->text, "Ad isn't available right now.");
    // The dialog only informs, so it offers one button to close it and no choice.
    EXPECT_TRUE(Shown(game::PopUp::Instance->submit));
    EXPECT_FALSE(Shown(game::PopUp::Instance->cancel));
}

// --- continue ---

TEST_F(GameOverPageTest, BothScoreLabelsShowTheScoreAfterAWinOrALoss) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Prefs::DeleteAll();
        FinishLevel(kNormalLevel, won, 1);
        ASSERT_TRUE(game::UIGameOverScore::Instance);
        EXPECT_EQ(game::UIGameOverScore::Instance->currentScoreText->text, "0");
        EXPECT_EQ(game::UIGameOverScore::Instance->currentScoreText2->text, "0");
    }
    // The score is static and the page copies it into its labels at the start, so it has to be set
    // before the level is finished.
    game::ScoreManager::score = 20;
    FinishLevel(kNormalLevel, false, 1);
    // Put back before the check so it can't leak into another test; the label keeps the 20 it was
    // given.
    game::ScoreManager::score = 0;
    EXPECT_EQ(game::UIGameOverScore::Instance->currentScoreText->text, "20");
}

TEST_F(GameOverPageTest, AWinShowsContinueWhenTheCountdownEndsALossAtOnce) {
    FinishLevel(kNormalLevel, true, 3);
    EXPECT_FALSE(Shown(page->CoinCollectPanel_ContinueButton));
    EXPECT_TRUE(Shown(page->CoinCollectPanel_LoadingImg));
    // The page has already had a frame by now, so the countdown may be slightly ahead of this
    // start. The bounds below allow one frame less and two frames more at 60 frames per second.
    const double start = engine::Time::timeAsDouble;
    ASSERT_TRUE(h.StepUntil([&] { return Shown(page->CoinCollectPanel_ContinueButton); }, 400));
    const double shownAfter = engine::Time::timeAsDouble - start;
    EXPECT_GE(shownAfter, UIGameOver::kCountdownSeconds - 1.0 / 60);
    EXPECT_LE(shownAfter, UIGameOver::kCountdownSeconds + 2.0 / 60);
    // The loading image empties along with the countdown and must be at 0 when continue appears.
    EXPECT_NEAR(page->CoinCollectPanel_LoadingImg->fillAmount(), 0, 1e-5);

    // A loss has no countdown: continue is there from the page's first frame.
    Prefs::DeleteAll();
    FinishLevel(kNormalLevel, false, 3);
    EXPECT_TRUE(Shown(page->CoinCollectPanel_ContinueButton));
    EXPECT_FALSE(Shown(page->CoinCollectPanel_LoadingImg));
}

TEST_F(GameOverPageTest, ContinueAfterAWinStoresTheNextLevelAndTheCoins) {
    Prefs::SetInt("LEVELS_KEY", kNormalLevel);
    // 7 does not fit level index 1, and it must not survive: the win ends with index 2 in
    // LEVELS_KEY and 3 here, the index counted from one.
    Prefs::SetInt("LEVEL_NO_KEY", 7);
    FinishLevel(kNormalLevel, true, 6);
    // Pressed where continue will be, before the countdown ends: nothing happens.
    Tap(page->CoinCollectPanel_ContinueButton);
    EXPECT_FALSE(game::Navigation::Instance->isLoading);
    ASSERT_TRUE(h.StepUntil([&] { return Shown(page->CoinCollectPanel_ContinueButton); }, 400));
    const engine::Ref<game::UIMenu> oldMenu = menu;
    Tap(page->CoinCollectPanel_ContinueButton);
    ASSERT_TRUE(Reloaded(oldMenu));
    EXPECT_EQ(Prefs::GetInt("LEVELS_KEY"), kNormalLevel + 1);
    EXPECT_EQ(Prefs::GetInt("LEVEL_NO_KEY"), kNormalLevel + 2);
    // Read from the preferences directly, to show that the 30 coins for 6 parts are really stored.
    EXPECT_EQ(Prefs::GetInt(kCoins), coinsBefore + 30);
    EXPECT_FALSE(game::GlobalData::isGameOver);
}

TEST_F(GameOverPageTest, ContinueAfterALossReplaysTheLevelWithoutCoins) {
    FinishLevel(kNormalLevel, false, 6);
    const engine::Ref<game::UIMenu> oldMenu = menu;
    Tap(page->CoinCollectPanel_ContinueButton);
    ASSERT_TRUE(Reloaded(oldMenu));
    // A loss keeps index 1, and LEVEL_NO_KEY is 2, again the index plus one.
    EXPECT_EQ(Prefs::GetInt("LEVELS_KEY"), kNormalLevel);
    EXPECT_EQ(Prefs::GetInt("LEVEL_NO_KEY"), kNormalLevel + 1);
    EXPECT_EQ(Coins(), coinsBefore);
}

TEST_F(GameOverPageTest, RetryAfterALossReplaysTheLevel) {
    FinishLevel(kNormalLevel, false, 6);
    const engine::Ref<game::UIMenu> oldMenu = menu;
    // The retry button is stored as an object, so its Button component is fetched for the tap once
    // it is known to be visible.
    ASSERT_TRUE(page->retryButton && page->retryButton->activeInHierarchy());
    Tap(engine::Ref<engine::Button>(page->retryButton->GetComponent<engine::Button>()));
    ASSERT_TRUE(Reloaded(oldMenu));
    EXPECT_EQ(Prefs::GetInt("LEVELS_KEY"), kNormalLevel);
    EXPECT_EQ(Coins(), coinsBefore);
}

// --- gift box ---

struct GiftCase {
    const char* name;
    bool stored;       // a progress is stored before the level
    float before;      // the stored progress
    float shownFirst;  // the bar's fill as the page starts
    float filledTo;    // the bar's fill after its tween
    bool handedOut;    // the drawn part is owned afterwards
    float after;       // the stored progress afterwards
};

TEST_F(GameOverPageTest, TheGiftBoxBarFillsByHalfAndHandsOutThePartWhenFull) {
    // A win adds 0.5 to the bar. From nothing it reaches 0.5 and that is stored; from 0.5 it
    // reaches 1, the part is handed out and 0 is stored. A stored 1 can't grow further and hands
    // out the part on this win.
    const GiftCase cases[] = {
        {"first win", false, 0, 0, 0.5f, false, 0.5f},
        {"second win", true, 0.5f, 0.5f, 1, true, 0},
        {"a full bar not yet handed out", true, 1, 1, 1, true, 0},
    };
    for (const GiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetFloat(kGiftKey, c.before);
        StartAt(kNormalLevel);
        // Drawn before the level is played and compared with the ownership afterwards, so the draw
        // must name the same part again when the page asks for it. The scene is started first
        // because the assembler belongs to it.
        const std::string gift = NextGiftId();
        ASSERT_FALSE(gift.empty());
        FinishLevel(kNormalLevel, true, 2);
        ASSERT_TRUE(Shown(page->chaseBoxPanel));
        // The fill starts from the stored progress (one frame of its tween has run).
        EXPECT_GE(page->chaseBoxFillupImage->fillAmount(), c.shownFirst - 1e-6f);
        EXPECT_LT(page->chaseBoxFillupImage->fillAmount(), c.shownFirst + 0.1f);
        EXPECT_TRUE(Shown(page->skinBox));
        EXPECT_FALSE(Shown(page->giftSkin));
        // The extra 0.05 s puts the check safely behind the tween's last frame.
        h.StepSeconds(UIGameOver::kGiftFillSeconds + 0.05f);
        EXPECT_FLOAT_EQ(page->chaseBoxFillupImage->fillAmount(), c.filledTo);
        EXPECT_EQ(game::StoreManager::IsPurchased(gift), c.handedOut);
        // The default of -1 tells a missing key from a stored 0, which is the expected value after
        // a handout.
        EXPECT_FLOAT_EQ(Prefs::GetFloat(kGiftKey, -1), c.after);

        // The box opens 0.1 s after the fill and 1.5 s later the part zooms in from 0.3.
        h.StepSeconds(UIGameOver::kBoxOpenWait + UIGameOver::kBoxParticleSeconds + 0.05f);
        EXPECT_EQ(Shown(page->giftSkin), c.handedOut);
        EXPECT_EQ(Shown(page->glow), c.handedOut);
        EXPECT_EQ(Shown(page->skinBox), !c.handedOut);
        if (c.handedOut) {
            // Caught while still growing, which shows that the part zooms in and does not appear
            // at full size.
            EXPECT_LT(page->giftSkin->transform()->localScale().x, 1.f);
            h.StepSeconds(UIGameOver::kRevealSeconds + 0.05f);
            EXPECT_NEAR(page->giftSkin->transform()->localScale().x, 1, 1e-4);
        }
    }
}

TEST_F(GameOverPageTest, NoGiftBoxBarOnBossAndTutorialLevelsOrWithNothingLeftToGive) {
    struct Case {
        const char* name;
        int level;
        bool allOwned;
    };
    const Case cases[] = {{"boss level", kBossLevel, false},
                          {"tutorial", kTutorial, false},
                          {"every gift part owned", kNormalLevel, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        // Half full, so a bar that ran by mistake would fill up and change the stored value. It
        // has to stay at 0.5.
        Prefs::SetFloat(kGiftKey, 0.5f);
        if (c.allOwned) {
            // The list of gift parts belongs to the scene's assembler, so a scene is started to
            // own them all. FinishLevel starts the level again, and the ownership carries over.
            StartAt(c.level);
            for (const auto& entry : assembler().giftBoxPartList)
                game::StoreManager::GiveProduct(entry.id, 1);
        }
        FinishLevel(c.level, true, 2);
        h.StepSeconds(UIGameOver::kGiftFillSeconds + 0.2f);
        EXPECT_FALSE(Shown(page->chaseBoxPanel));
        EXPECT_FLOAT_EQ(Prefs::GetFloat(kGiftKey, -1), 0.5f);
    }
}

TEST_F(GameOverPageTest, AStoredGiftProgressTheGameNeverWritesIsReadAsSaneAndLogged) {
    // Text where a number belongs. It is read as 0 and named in the log, and the win then stores
    // an ordinary 0.5 over it.
    Prefs::SetString(kGiftKey, "half");
    FinishLevel(kNormalLevel, true, 1);
    EXPECT_LT(page->chaseBoxFillupImage->fillAmount(), 0.1f);  // from 0, one frame into its tween
    EXPECT_TRUE(h.LogContains("SUITE_UNLOCK"));
    h.StepSeconds(UIGameOver::kGiftFillSeconds + 0.05f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(kGiftKey, -1), 0.5f);
}

// --- offer boxes ---

// Each offer box, tapped through the pointer on a won page, does what its action says.
TEST_F(GameOverPageTest, EveryOfferBoxActsWhenTapped) {
    using game::AnalyticsService;
    struct Case {
        const char* name;
        bool videos;
        // A pointer to the member and not a handle, because each case gets a new page and the box
        // can be looked up only once that page exists.
        engine::Ref<engine::GameObject> UIGameOver::*box;
        int paid;
        bool boxStays;
        std::string_view report;
        std::function<void()> check;  // what else the action changed, or empty
    };
    const auto rewardSaysFifty = [] {
        // Shared by the cases that pay 50 coins. The pop-up must name the same amount that was
        // added to the balance.
        ASSERT_TRUE(game::IncentivePopUp::Instance);
        EXPECT_TRUE(game::IncentivePopUp::Instance->canvas->gameObject()->activeSelf());
        EXPECT_EQ(game::IncentivePopUp::Instance->details->text, "50 COINS!");
    };
    // The coin video box goes away and is reported even when no video is ready, only without
    // payment. The free gift pays without a video, and the unlock and like boxes stay after a tap.
    const Case cases[] = {
        {"coin video with a video ready", true, &UIGameOver::watchAd, 50, false,
         AnalyticsService::COIN_VIDEO_TAKEN_FROM_GAMEOVER, rewardSaysFifty},
        {"coin video with none ready",
         false,
         &UIGameOver::watchAd,
         0,
         false,
         AnalyticsService::COIN_VIDEO_TAKEN_FROM_GAMEOVER,
         {}},
        {"free gift", false, &UIGameOver::freeGift, 50, false, AnalyticsService::FREE_GIFT_TAKEN,
         [rewardSaysFifty] {
             rewardSaysFifty();
             EXPECT_EQ(Prefs::GetInt("FIRST_TIME_OFFER"), 1);
             // The stamp comes from the fixture's clock, with its parts joined by underscores and
             // without leading zeros: 7 March, 23:00 becomes 2024_3_7_23_0_0.
             EXPECT_EQ(Prefs::GetString("DAILY_OFFER_TIME"), "2024_3_7_23_0_0");
         }},
        {"unlock", false, &UIGameOver::unlockItem, 0, true, AnalyticsService::CHARACTER_UNLOCK_OFFER_TAKEN,
         [] {
             ASSERT_TRUE(game::UICharacterGift::Instance) << "the gift-box panel is shown";
             EXPECT_TRUE(game::UICharacterGift::Instance->gameObject()->activeInHierarchy());
         }},
        {"like", false, &UIGameOver::fbLike, 0, true, AnalyticsService::FB_LIKE_CLICKED,
         [this] {
             // Checked first, since two empty strings would also compare equal in the next line.
             EXPECT_FALSE(this->opened.empty());
             EXPECT_EQ(this->opened, engine::ServiceSettings::Current().socialPageUrl);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        ResetServices();
        Videos(c.videos);
        FinishLevel(kNormalLevel, true, 2);
        h.Step(3);  // the video service's start
        // Looked up on the page that FinishLevel has just brought up, before the tap that may hide
        // the box.
        const engine::Ref<engine::GameObject> box = (*page).*c.box;
        ASSERT_TRUE(Shown(box));
        // The level's own coins, 10 for 2 parts, are already paid here, so the difference below is
        // the box's share alone.
        const int before = Coins();
        // Drops what the level reported on its way, so the match below can only come from the tap.
        reports.clear();
        TapObject(box);
        EXPECT_EQ(Coins() - before, c.paid);
        EXPECT_EQ(Shown(box), c.boxStays);
        EXPECT_TRUE(Reported(c.report));
        if (c.check) c.check();
        EXPECT_TRUE(UIGameOver::Instance) << "the page stays";
    }
}

// The free-gift box shows only while the first gift or the daily one is due, by the stored stamps and
// the clock.
TEST_F(GameOverPageTest, TheFreeGiftBoxShowsOnlyWhileTheGiftIsDue) {
    struct Case {
        const char* name;
        bool firstTaken;
        const char* stamp;  // stored "DAILY_OFFER_TIME", or none
        std::tm now;
        bool shown;
    };
    // The daily gift is due six hours after its stamp: 23:00 plus six hours is 05:00 the next day,
    // so 04:59 is a minute short. A gift never taken is due whatever the stamp says, and an
    // unreadable stamp counts as due. With the first gift taken and no stamp, the wait starts now.
    const Case cases[] = {
        {"first start", false, nullptr, At(2024, 3, 7, 23, 0), true},
        {"first gift taken, no stamp", true, nullptr, At(2024, 3, 7, 23, 0), false},
        {"taken at 23:00, 04:59 next day", true, "2024_3_7_23_0_0", At(2024, 3, 8, 4, 59), false},
        {"taken at 23:00, 05:00 next day", true, "2024_3_7_23_0_0", At(2024, 3, 8, 5, 0), true},
        {"a stamp that does not parse", true, "yesterday", At(2024, 3, 8, 5, 0), true},
        {"first gift not taken, daily not due", false, "2024_3_7_23_0_0", At(2024, 3, 7, 23, 30), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        if (c.firstTaken) Prefs::SetInt("FIRST_TIME_OFFER", 1);
        if (c.stamp) Prefs::SetString("DAILY_OFFER_TIME", c.stamp);
        // Set before the level, because the page decides about the box when it starts.
        now = c.now;
        FinishLevel(kNormalLevel, false, 1);
        EXPECT_EQ(Shown(page->freeGift), c.shown);
        EXPECT_TRUE(Shown(page->watchAd));
        if (c.firstTaken && !c.stamp) {
            EXPECT_EQ(Prefs::GetString("DAILY_OFFER_TIME"), "2024_3_7_23_0_0") << "the gate stamped now";
        }
    }

    // Taken, the gift is not offered again on the next page until six hours later.
    Prefs::DeleteAll();
    now = At(2024, 3, 7, 23, 0);
    FinishLevel(kNormalLevel, false, 1);
    ASSERT_TRUE(Shown(page->freeGift));
    // Taking the gift stores both the first-gift flag and the 23:00 stamp, so the next page, at
    // the same time, must not offer it.
    TapObject(page->freeGift);
    FinishLevel(kNormalLevel, false, 1);
    EXPECT_FALSE(Shown(page->freeGift));
    // Exactly six hours after the stamp, the first minute at which the gift is due again.
    now = At(2024, 3, 8, 5, 0);
    FinishLevel(kNormalLevel, false, 1);
    EXPECT_TRUE(Shown(page->freeGift));
}

// The incentive service's view of the offer boxes: all gone only once the like box is gone too, since
// disabling the offers leaves it.
TEST_F(GameOverPageTest, TheOfferBoxesAreDisabledTogetherButTheLikeBox) {
    // A first win on fresh preferences has all four boxes up, so each one that disappears does so
    // through the calls below.
    FinishLevel(kNormalLevel, true, 1);
    game::IncentiveService& incentives = *game::IncentiveService::Instance;
    EXPECT_FALSE(incentives.IsAllDisabled());
    incentives.DisableOfferBoxes();
    EXPECT_FALSE(Shown(page->freeGift));
    EXPECT_FALSE(Shown(page->watchAd));
    EXPECT_FALSE(Shown(page->unlockItem));
    EXPECT_TRUE(Shown(page->fbLike));
    EXPECT_FALSE(incentives.IsAllDisabled());
    // Hidden by hand, as the service leaves this box alone; with it gone the last condition of
    // IsAllDisabled is met.
    page->fbLike->SetActive(false);
    EXPECT_TRUE(incentives.IsAllDisabled());
}

// The unlock box's gift-box panel: the car brings the box, a tap opens it, back leaves to the page, and
// on the way out the panel's item is selected when the player owns it.
TEST_F(GameOverPageTest, TheGiftBoxPanelOpensFromTheUnlockBoxAndLeavesBackToThePage) {
    FinishLevel(kNormalLevel, true, 1);
    TapObject(page->unlockItem);
    ASSERT_TRUE(game::UICharacterGift::Instance);
    // The handle is copied because Instance empties when the panel closes, and the panel is still
    // examined after that.
    const engine::Ref<game::UICharacterGift> gift = game::UICharacterGift::Instance;
    // Gives the car its half second to arrive; the box is tapped once it stands still.
    h.StepSeconds(0.5f);
    EXPECT_EQ(gift->UICar->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_TRUE(Shown(gift->UIBackButton));

    // Named after the starter stick, which the player owns without buying it. The name is what
    // gets stored under the item's key on the way out.
    auto* item = engine::GameObject::Create("stick0", gift->transform())->AddComponent<game::ItemInfo>();
    // A key of the test's own, so the selection found at the end can only come from this panel.
    item->key = "stick_key_for_test";
    gift->info = item;
    TapObject(gift->UIGiftBox);
    EXPECT_FALSE(Shown(gift->UIBackButton)) << "no way out while the box opens";
    // The opening takes 1.4 s, so by now the back button is visible again and can be reached by
    // the pointer.
    h.StepSeconds(1.5f);
    EXPECT_TRUE(gift->isFinished);
    EXPECT_FALSE(Shown(gift->UIGiftBox));
    TapObject(gift->UIBackButton);
    EXPECT_FALSE(gift->gameObject()->activeInHierarchy());
    EXPECT_FALSE(game::UICharacterGift::Instance);
    EXPECT_EQ(Prefs::GetString("stick_key_for_test"), "stick0") << "the owned starter stick is selected";
    EXPECT_TRUE(Shown(page->unlockItem)) << "the page is there again, its boxes with it";
}

}  // namespace
