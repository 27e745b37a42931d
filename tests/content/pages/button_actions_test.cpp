// The buttons' actions on the game's own scene: each action's effect (a table), the bindings of the menu
// and fight pages, the gift gates behind the free gift, and the timed video offer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/pages/page_templates.h"
#include "engine/services/consent_sdk.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/gun_module.h"
#include "game/control/player_controller.h"
#include "game/screens/navigation.h"
#include "game/screens/pop_up.h"
#include "game/screens/sound_manager.h"
#include "game/screens/ui_button.h"
#include "game/screens/ui_sound.h"
#include "game/screens/ui_video_offer.h"
#include "game/services/analytics_service.h"
#include "game/services/incentive_pop_up.h"
#include "game/services/incentive_service.h"
#include "page_scene_fixture.h"
#include "tests/support/local_time.h"

using engine::Prefs;
using engine::RewardedVideoMode;
using game::GlobalData;
using game::IncentiveService;
using game::SoundManager;
using game::UIButton;

namespace pagetest {
namespace {

using test::At;

int Coins() {
    return game::StoreManager::GetBalance("VIRTUAL_CURRENCY");
}

class ButtonActionsTest : public PageServicesTest {
protected:
    void SetUp() override {
        PageServicesTest::SetUp();
        IncentiveService::clock = [this] { return now; };
        engine::Application::urlOpener = [this](const std::string& url) { opened = url; };
        SoundManager::isSound = true;
    }
    void TearDown() override {
        IncentiveService::clock = {};
        engine::Application::urlOpener = {};
        SoundManager::isSound = false;
        engine::Templates::Clear();
        PageServicesTest::TearDown();
    }
    // The scene on level 2 with videos always or never ready, a few frames on so the ad SDK has started.
    void Start(RewardedVideoMode videos) {
        engine::ServiceSettings settings = engine::ServiceSettings::Current();
        settings.rewardedVideoMode = videos;
        engine::ServiceSettings::SetCurrent(settings);
        StartAt(1);
        h.Step(3);
        actions = menu->gameObject()->GetComponent<UIButton>();
        ASSERT_TRUE(actions);
    }
    SoundManager& sounds() { return *SoundManager::Instance; }
    bool Sounding(const SoundManager::Source& s) { return sounds().IsAudioPlaying(s); }
    void Hush() {
        for (auto* s :
             {&sounds().button, &sounds().unlock, &sounds().popUp, &sounds().celebrate, &sounds().menuBG})
            if (*s) (*s)->Stop();
    }
    game::IncentivePopUp& reward() { return *game::IncentivePopUp::Instance; }
    std::string RewardText() { return reward().details ? reward().details->text : ""; }
    std::string CurrentPage() {
        return game::UI::Instance->currentActivePage ? game::UI::Instance->currentActivePage->name : "";
    }
    engine::Button& MenuButton(const std::string& path) {
        engine::Transform* t = menu->transform()->Find(path);
        EXPECT_TRUE(t) << path;
        return *t->gameObject()->GetComponent<engine::Button>();
    }

    std::tm now = At(2024, 3, 7, 23, 0);
    std::string opened;
    engine::Ref<UIButton> actions;
};

// Every coin action pays 50 and names the same 50 in its pop-up; the video ones only once a video is
// granted, which it is inside the call when one is ready.
TEST_F(ButtonActionsTest, CoinActionsPayFiftyAndAnnounceFifty) {
    struct Case {
        const char* name;
        RewardedVideoMode videos;
        void (UIButton::*action)();
        int paid;
        SoundManager::Source SoundManager::*sound;  // the one expected, or null
    };
    const Case cases[] = {
        {"GiveCoin", RewardedVideoMode::Never, &UIButton::GiveCoin, 50, nullptr},
        {"FreeGift", RewardedVideoMode::Never, &UIButton::FreeGift, 50, &SoundManager::unlock},
        {"WatchAd with a video", RewardedVideoMode::Always, &UIButton::WatchAd, 50, &SoundManager::button},
        {"WatchAd without a video", RewardedVideoMode::Never, &UIButton::WatchAd, 0, &SoundManager::button},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        ResetServices();
        Start(c.videos);
        Hush();
        const int before = Coins();
        ((*actions).*c.action)();
        h.Step();
        EXPECT_EQ(Coins(), before + c.paid);
        if (c.paid > 0) {
            EXPECT_TRUE(reward().canvas->gameObject()->activeSelf());
            EXPECT_EQ(RewardText(), "50 COINS!");
        } else {
            EXPECT_FALSE(reward().canvas->gameObject()->activeSelf());
        }
        if (c.sound) {
            EXPECT_TRUE(Sounding(sounds().*(c.sound)));
        }
    }
}

// The free gift stamps the time and the first-time flag; it is not paid again until six hours later,
// and a damaged stamp lets it through.
TEST_F(ButtonActionsTest, TheFreeGiftFollowsItsGates) {
    Start(RewardedVideoMode::Never);
    ASSERT_TRUE(IncentiveService::Instance) << "the scene carries the incentive service";
    const int start = Coins();
    actions->FreeGift();
    EXPECT_EQ(Coins(), start + 50);
    EXPECT_EQ(Prefs::GetInt("FIRST_TIME_OFFER"), 1);
    EXPECT_EQ(Prefs::GetString("DAILY_OFFER_TIME"), "2024_3_7_23_0_0");

    struct Step {
        const char* name;
        std::tm now;
        const char* stamp;  // written first when not null
        int paid;
    };
    const Step steps[] = {
        {"again at once", At(2024, 3, 7, 23, 0), nullptr, 0},
        {"04:59 next day", At(2024, 3, 8, 4, 59), nullptr, 0},
        {"05:00 next day", At(2024, 3, 8, 5, 0), nullptr, 50},
        {"a damaged stamp", At(2024, 3, 8, 5, 1), "8 March, morning", 50},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        now = s.now;
        if (s.stamp) Prefs::SetString("DAILY_OFFER_TIME", s.stamp);
        const int before = Coins();
        actions->FreeGift();
        EXPECT_EQ(Coins(), before + s.paid);
    }
    EXPECT_EQ(Prefs::GetString("DAILY_OFFER_TIME"), "2024_3_8_5_1_0") << "a paid gift renews the stamp";
}

// The other actions, each with what it changes.
TEST_F(ButtonActionsTest, EachActionDoesItsOneThing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void(UIButton&)> act;
        std::function<void()> check;
    };
    const auto buttonSoundOnly = [this]() {
        EXPECT_TRUE(this->Sounding(this->sounds().button));
        EXPECT_FALSE(this->reward().canvas->gameObject()->activeSelf());
        EXPECT_EQ(this->CurrentPage(), content::kMenuPage);
    };
    const auto paused = [this]() {
        GlobalData::isInPause = true;
        engine::Time::timeScale = 0.25f;
    };
    const auto resumed = [this]() { EXPECT_FLOAT_EQ(engine::Time::timeScale, 1); };
    const Case cases[] = {
        {"Revive", paused, [](UIButton& b) { b.Revive(); }, resumed},
        {"Skip with a video", paused, [](UIButton& b) { b.Skip(); }, resumed},
        {"PurchasePopUp",
         {},
         [](UIButton& b) { b.PurchasePopUp(); },
         [this]() { EXPECT_TRUE(this->reward().coinPopUpBox->activeSelf()); }},
        {"Settings",
         {},
         [](UIButton& b) { b.Settings(); },
         [this]() {
             EXPECT_TRUE(this->menu->settingsMoreButton->activeSelf());
             EXPECT_TRUE(this->Sounding(this->sounds().button));
         }},
        {"CloseSettingsButton", [this]() { this->menu->settingsMoreButton->SetActive(true); },
         [](UIButton& b) { b.CloseSettingsButton(); },
         [this]() { EXPECT_FALSE(this->menu->settingsMoreButton->activeSelf()); }},
        {"Like",
         {},
         [](UIButton& b) { b.Like(); },
         [this]() {
             EXPECT_EQ(this->opened, engine::ServiceSettings::Current().socialPageUrl);
             EXPECT_FALSE(this->opened.empty());
             EXPECT_TRUE(this->Sounding(this->sounds().button));
         }},
        {"Share", {}, [](UIButton& b) { b.Share(); }, buttonSoundOnly},
        {"Rate", {}, [](UIButton& b) { b.Rate(); }, buttonSoundOnly},
        {"Achievements", {}, [](UIButton& b) { b.Achievements(); }, buttonSoundOnly},
        {"Leaderboard", {}, [](UIButton& b) { b.Leaderboard(); }, buttonSoundOnly},
        {"More", {}, [](UIButton& b) { b.More(); }, buttonSoundOnly},
        {"Rank", {}, [](UIButton& b) { b.Rank(); }, buttonSoundOnly},
        {"OpenFreeGiftPanel", {}, [](UIButton& b) { b.OpenFreeGiftPanel(); }, buttonSoundOnly},
        {"OpenCharacterGiftPanel", {}, [](UIButton& b) { b.OpenCharacterGiftPanel(); }, buttonSoundOnly},
        {"PlayButtonSound", {}, [](UIButton& b) { b.PlayButtonSound(); }, buttonSoundOnly},
        {"DeactiveButton",
         {},
         [](UIButton& b) { b.DeactiveButton(b.transform()->Find("LevelPanel")->gameObject()); },
         [this]() { EXPECT_FALSE(this->menu->transform()->Find("LevelPanel")->gameObject()->activeSelf()); }},
        {"DisableButton",
         {},
         [](UIButton& b) { b.DisableButton(b.transform()->Find("SwapTutorial")->gameObject()); },
         [this]() { EXPECT_FALSE(this->menu->swapTutorial->activeSelf()); }},
        {"Purchase",
         {},
         [](UIButton& b) { b.Purchase(); },
         [this]() {
             this->h.StepSeconds(0.6f);
             EXPECT_EQ(this->CurrentPage(), game::UI::Instance->purchaseTemplate->name);
         }},
        {"Play",
         {},
         [](UIButton& b) { b.Play(); },
         [this]() {
             this->h.StepSeconds(0.6f);
             EXPECT_EQ(this->CurrentPage(), game::UI::Instance->gamePlayTemplate->name);
         }},
        {"Play after the level ended", [this]() { GlobalData::isGameOver = true; },
         [](UIButton& b) { b.Play(); },
         [this]() {
             this->h.StepSeconds(0.6f);
             EXPECT_EQ(this->CurrentPage(), content::kMenuPage);
         }},
        {"Home",
         {},
         [](UIButton& b) { b.Home(); },
         [this]() { EXPECT_TRUE(game::Navigation::Instance->isLoading); }},
        {"Back",
         {},
         [](UIButton& b) { b.Back(); },
         [this]() { EXPECT_TRUE(game::PopUp::Instance->canvas->gameObject()->activeSelf()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        GlobalData::ResetAll();
        engine::Time::timeScale = 1;
        ResetServices();
        Start(RewardedVideoMode::Always);
        if (c.prepare) c.prepare();
        Hush();
        c.act(*actions);
        h.Step();
        c.check();
        h.StepSeconds(2);  // let a reload or a swap finish before the next scene
        engine::Time::timeScale = 1;
    }
}

// The coin video away from the game-over page counts as offered from the purchase page and pays 50.
TEST_F(ButtonActionsTest, WatchAdOnThePurchasePageReportsItsOwnEvent) {
    std::vector<std::string> reports;
    game::AnalyticsService::reportWatcher = [&](std::string_view e) { reports.emplace_back(e); };
    Start(RewardedVideoMode::Always);
    auto* purchaseButtons = engine::GameObject::Create("PurchaseButtons")->AddComponent<UIButton>();
    actions->Purchase();
    h.StepSeconds(0.6f);
    const int before = Coins();
    reports.clear();  // the page's own report as it showed
    purchaseButtons->WatchAd();
    game::AnalyticsService::reportWatcher = {};
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(reports, std::vector<std::string>{"coin_video_offered_from_purchase_page"});
}

// Without a ready video the revive is not granted.
TEST_F(ButtonActionsTest, SkipWithoutAVideoLeavesThePause) {
    Start(RewardedVideoMode::Never);
    engine::Time::timeScale = 0.25f;
    actions->Skip();
    h.Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.25f);
}

// Play does nothing while the purchase page is up.
TEST_F(ButtonActionsTest, PlayIsRefusedOnThePurchasePage) {
    Start(RewardedVideoMode::Never);
    // The menu page goes with the swap; a button of the purchase page calls the same action.
    auto* purchaseButtons = engine::GameObject::Create("PurchaseButtons")->AddComponent<UIButton>();
    actions->Purchase();
    h.StepSeconds(0.6f);
    const std::string purchase = game::UI::Instance->purchaseTemplate->name;
    ASSERT_EQ(CurrentPage(), purchase);
    purchaseButtons->Play();
    h.StepSeconds(0.6f);
    EXPECT_EQ(CurrentPage(), purchase);
}

// The settings panel's buttons: sound flips the switch and its icon (twice back to the start, a button
// sound after each change), like opens the social page; the settings button toggles the panel.
TEST_F(ButtonActionsTest, TheSettingsPanelsButtonsAreBound) {
    Start(RewardedVideoMode::Never);
    MenuButton("SettingsButton").Press();
    ASSERT_TRUE(menu->settingsMoreButton->activeSelf());
    engine::Button& sound = MenuButton("SettingsPanel/SoundButton");
    game::UISound& icons = *sound.gameObject()->GetComponent<game::UISound>();
    const bool first = SoundManager::isSound;
    for (bool expected : {!first, first}) {
        SCOPED_TRACE(expected ? "to on" : "to off");
        Hush();
        sound.Press();
        EXPECT_EQ(SoundManager::isSound, expected);
        EXPECT_EQ(Prefs::GetInt("isSound"), expected ? 0 : 1);
        EXPECT_EQ(icons.soundImage->sprite, expected ? icons.soundOnSprite : icons.soundOffSprite);
        if (expected) {
            EXPECT_TRUE(Sounding(sounds().button)) << "a button sound after the change";
        }
    }
    MenuButton("SettingsPanel/LikeButton").Press();
    EXPECT_EQ(opened, engine::ServiceSettings::Current().socialPageUrl);
    MenuButton("SettingsButton").Press();
    EXPECT_FALSE(menu->settingsMoreButton->activeSelf());
}

// A social page address that is not http or https is refused by the application, never opened.
TEST_F(ButtonActionsTest, LikeOpensOnlyWebAddresses) {
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", ""}) {
        SCOPED_TRACE(address);
        engine::ServiceSettings settings = engine::ServiceSettings::Current();
        settings.socialPageUrl = address;
        engine::ServiceSettings::SetCurrent(settings);
        opened.clear();
        Start(RewardedVideoMode::Never);
        actions->Like();
        EXPECT_TRUE(opened.empty());
    }
}

// The fight page's boost button releases the spin through the page's own actions.
TEST_F(ButtonActionsTest, TheBoostButtonReleasesTheSpin) {
    Start(RewardedVideoMode::Never);
    ASSERT_TRUE(EnterFight());
    game::UIGamePlay& page = *game::UIGamePlay::Instance;
    auto* button = page.boostButton->GetComponent<engine::Button>();
    EXPECT_EQ(button->onClick.listenerCount(), 1) << "one binding, no listener added at run time";
    page.boostButton->SetActive(true);
    button->Press();
    EXPECT_TRUE(game::Controller::self->playerController->isBoostRunning);
}

// The video offer counts 8 s down, shows its skip button after 3.2 s and closes itself; a press with no
// video ready says so and starts the countdown again, so the skip button comes back.
TEST_F(ButtonActionsTest, TheVideoOfferCountsDownAndNeverHangsWithoutAVideo) {
    for (RewardedVideoMode videos : {RewardedVideoMode::Always, RewardedVideoMode::Never}) {
        const bool ready = videos == RewardedVideoMode::Always;
        SCOPED_TRACE(ready ? "video ready" : "no video");
        ResetServices();
        Start(videos);
        engine::GameObject* panel = engine::GameObject::Create("VideoOffer", menu->transform());
        engine::GameObject* skip = engine::GameObject::Create("Skip", panel->transform());
        panel->SetActive(false);
        auto* offer = panel->AddComponent<game::UIVideoOffer>();
        offer->skipButton = skip;
        int started = 0, finished = 0, closed = 0;
        offer->onVideoStarted.AddListener([&] { ++started; });
        offer->onVideoFinished.AddListener([&] { ++finished; });
        offer->onClosed.AddListener([&] { ++closed; });
        panel->SetActive(true);
        EXPECT_FALSE(skip->activeSelf());
        h.StepSeconds(2);
        offer->Click();
        if (ready) {
            EXPECT_EQ(started, 1);
            EXPECT_EQ(finished, 1) << "the video is granted as it starts";
            const float stopped = offer->deltaTime;
            EXPECT_NEAR(stopped, 0.75f, 0.01f);
            h.StepSeconds(9);
            EXPECT_EQ(offer->deltaTime, stopped);
            EXPECT_EQ(closed, 0) << "a click stops the countdown for good";
        } else {
            EXPECT_EQ(started, 0);
            EXPECT_TRUE(game::PopUp::Instance->canvas->gameObject()->activeSelf()) << "the dialog says why";
            EXPECT_EQ(offer->deltaTime, 1);
            h.StepSeconds(3.0f);
            EXPECT_FALSE(skip->activeSelf());
            h.StepSeconds(0.4f);
            EXPECT_TRUE(skip->activeSelf()) << "the skip button comes 3.2 s after the restart";
            h.StepSeconds(5);
            EXPECT_EQ(closed, 1) << "and the offer closes itself after 8 s";
        }
    }
}

// The assembly's fight start, a second after the weapon, leaves a page opened meanwhile alone.
TEST_F(ButtonActionsTest, TheAutomaticFightStartLeavesThePurchasePageOpenedMeanwhile) {
    for (bool openPurchase : {false, true}) {
        SCOPED_TRACE(openPurchase ? "purchase page opened" : "menu stays");
        ResetServices();
        Start(RewardedVideoMode::Never);
        assembler().SetThisWeapon(static_cast<int>(game::GunModule::laserGun));
        h.StepSeconds(0.3f);
        if (openPurchase) actions->Purchase();  // the menu page and its actions go with the swap
        h.StepSeconds(1.5f);
        EXPECT_EQ(CurrentPage(), openPurchase ? game::UI::Instance->purchaseTemplate->name
                                              : game::UI::Instance->gamePlayTemplate->name);
    }
}

}  // namespace
}  // namespace pagetest
