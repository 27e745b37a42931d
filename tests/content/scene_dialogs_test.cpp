/*
 * Drives the dialogs, the reward pop-up and the fade between scenes with key presses, taps and
 * direct calls, then reads the widgets back. The fixture loads a scene, and its build hook adds
 * the screens and dialogs; tests reach the live objects through the static Instance pointers,
 * which for the dialogs change when the scene is built again. Animations advance as the harness is
 * stepped, so a test typically opens something, lets it settle, acts, and lets it settle again
 * before it looks. The last test does without the fixture: it registers the real game content and
 * replays it, to see which objects outlive a scene.
 */
#include "content/scene_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/game_content.h"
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
#include "game/screens/navigation.h"
#include "game/screens/pop_up.h"
#include "game/screens/sound_manager.h"
#include "game/screens/ui.h"
#include "game/services/ad_service.h"
#include "game/services/incentive_pop_up.h"
#include "tests/game/game_scene_fixture.h"
#include "tests/support/ui_input.h"

using engine::GameObject;
using engine::KeyCode;
using engine::Ref;
using game::GlobalData;
using game::IncentivePopUp;
using game::Navigation;
using game::PopUp;
using game::UI;

namespace {

// A step of a sixtieth of a second; the default Settle() of 0.5 s comes to about 30 of them.
constexpr float kDt = 1.f / 60.f;
constexpr float kZoomSeconds = 0.4f;  // a full open or close

// Loads the scene for each test and holds the tools to drive it. The services keep their state in
// statics, so it is cleared on both sides of a test: before it, so that nothing from an earlier
// one is found, and after it, so that nothing reaches the next.
class SceneDialogsTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::ServiceCallbacks::Clear();
        engine::RewardedVideoSdk::Reset();
        engine::ConsentSdk::Reset();
        // The first build happens in here and runs BuildExtras(), which takes builds from 0 to 1.
        LoadGame(2);
        h.Step(2);
        // A failed ASSERT in SetUp() keeps the test body from running, so a test may begin by
        // using the accessors below without checking Instance itself.
        ASSERT_TRUE(PopUp::Instance && IncentivePopUp::Instance && Navigation::Instance && UI::Instance);
    }
    void TearDown() override {
        engine::ServiceCallbacks::Clear();
        engine::RewardedVideoSdk::Reset();
        engine::ConsentSdk::Reset();
        GameSceneTest::TearDown();
    }
    // Runs at every scene build, the reloads included, so builds tells a test which scene is live.
    void BuildExtras(game::Controller*) override {
        ++builds;
        content::BuildSceneScreens();
        content::BuildSceneDialogs();
    }

    // Looked up again at each call: a reload replaces the dialogs, so a reference kept across it
    // would point at a destroyed object.
    static PopUp& dialog() { return *PopUp::Instance; }
    static IncentivePopUp& reward() { return *IncentivePopUp::Instance; }
    static Navigation& navigation() { return *Navigation::Instance; }
    // Shown means that the canvas is active, which isn't the same as isOpen: early in an opening
    // the canvas is already on while isOpen is still false.
    static bool DialogShown() { return dialog().canvas->gameObject()->activeSelf(); }
    static bool RewardShown() { return reward().canvas->gameObject()->activeSelf(); }
    static std::string PageName() { return UI::Instance->currentActivePage->name; }
    // The default is the full zoom plus 0.1 s to spare, so a box that has begun to open or close
    // is done when this returns.
    void Settle(float seconds = kZoomSeconds + 0.1f) { h.StepSeconds(seconds, kDt); }
    void Back() { input.PressKey(KeyCode::Escape); }
    // Precondition: obj is a UI object. The static_cast to RectTransform isn't checked at run
    // time.
    static engine::Vector2 CentreOf(const Ref<GameObject>& obj) {
        return test::UiInput::ScreenCentre(static_cast<engine::RectTransform*>(obj->transform()));
    }

    int builds = 0;  // scene builds, the launch's included
    // Built from h, which belongs to the base class and so exists before this member.
    test::UiInput input{h};
};

// What the Back key does, by what is on screen; the first thing that holds decides.
TEST_F(SceneDialogsTest, BackClosesTheTopmostThingOrAsksToExit) {
    // arrange brings the scene into a state, and expect looks at it after one press of Back. Both
    // are std::function so that they can capture the counters below by reference.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> expect;
    };
    // Both must still be 0 when their case is checked: Back closes a box without telling its
    // caller.
    int dialogCalls = 0, rewardCalls = 0;
    const Case cases[] = {
        {"an open dialog closes without its callbacks",
         [&] {
             dialog().Open(
                 "", "Ad isn't available right now.", "OK", "", false, [&](bool) { ++dialogCalls; },
                 [&](bool) { ++dialogCalls; });
         },
         [&] {
             EXPECT_FALSE(DialogShown());
             EXPECT_FALSE(dialog().isOpen);
             EXPECT_EQ(dialogCalls, 0);
         }},
        {"a dialog over a pause resumes the game as it closes",
         [&] {
             GlobalData::isInPause = true;
             engine::Time::timeScale = 0.5f;
             dialog().Open("", "Ad isn't available right now.", "OK", "", false, {}, {});
         },
         [&] {
             EXPECT_FALSE(DialogShown());
             EXPECT_FALSE(GlobalData::isInPause);
             EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
         }},
        {"the reward pop-up closes without its callback",
         [&] { reward().Open("50 COINS!", "OK", false, [&](bool) { ++rewardCalls; }); },
         [&] {
             EXPECT_FALSE(RewardShown());
             EXPECT_FALSE(reward().isOpen);
             EXPECT_EQ(rewardCalls, 0);
             EXPECT_FALSE(DialogShown()) << "no exit question on top";
         }},
        {"a fight ignores the key", [&] { GlobalData::isInGamePlay = true; },
         [&] {
             EXPECT_FALSE(DialogShown());
             EXPECT_FALSE(navigation().isLoading);
         }},
        {"elsewhere the exit question opens", [] {},
         [&] {
             ASSERT_TRUE(DialogShown());
             EXPECT_TRUE(dialog().isOpen);
             EXPECT_EQ(dialog().details->text, "ARE YOU SURE YOU WANT TO EXIT??");
             EXPECT_EQ(dialog().submitTextValue->text, "YES");
             EXPECT_EQ(dialog().cancelTextValue->text, "NO");
             EXPECT_TRUE(dialog().submit->activeSelf() && dialog().cancel->activeSelf());
             EXPECT_FALSE(engine::Application::quitRequested);
         }},
    };
    // Each case starts from a newly loaded scene, so a box left open by one isn't found by the
    // next. An ASSERT inside expect returns from that lambda alone, so the loop still reaches the
    // lines after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadGame(2);
        h.Step(2);
        c.arrange();
        // The box must finish opening before the key is pressed. A dialog still zooming in isn't
        // closed by Back, as BackDuringTheOpeningFindsTheDialogNotYetOpen shows.
        Settle();
        Back();
        Settle();
        c.expect();
        EXPECT_EQ(PageName(), "UIMenu");
        // Static state, put back by hand after the fight case, so that the exit question's case
        // finds no fight going on.
        GlobalData::isInGamePlay = false;
    }
}

// The exit question's buttons, pressed on screen: NO leaves everything as it was, YES quits.
TEST_F(SceneDialogsTest, YesQuitsAndNoLeavesEverythingAsItWas) {
    // NO runs first because YES leaves quitRequested set. Its closed question also leaves the menu
    // ready for the second Back, with no reload in between.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "YES" : "NO");
        Back();
        Settle();
        ASSERT_TRUE(dialog().isOpen);
        // Tapped at its place on screen instead of calling Submit() or Cancel(), so the button's
        // position and its wiring are tested too.
        input.Tap(CentreOf(yes ? dialog().submit : dialog().cancel));
        EXPECT_FALSE(engine::Application::quitRequested) << "only once the box has closed";
        Settle();
        EXPECT_EQ(engine::Application::quitRequested, yes);
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(PageName(), "UIMenu");
    }
}

// Back on the purchase page reloads the scene behind the overlay: the new scene is first drawn under the
// full overlay, which then fades out; the menu is on screen again. Every request during either fade (Back
// again, a continue, a replay) is refused, so the scene loads once.
TEST_F(SceneDialogsTest, LeavingThePurchasePageReloadsOnceBehindTheFade) {
    UI::Instance->Show(UI::Instance->purchaseTemplate.get(), true, false);
    h.Step();
    ASSERT_EQ(PageName(), "UIPurchase");
    // The launch is build 1, so one reload must bring the count to exactly 2.
    ASSERT_EQ(builds, 1);

    // One drawn frame: which build of the scene it showed, and the state of the overlay above it.
    struct Drawn {
        int build;
        bool overlayOn;
        float alpha;
    };
    std::vector<Drawn> drawn;
    // Records in the Render phase, so drawn holds what each frame showed and not a state that came
    // and went between two frames.
    engine::Engine::SetHook(engine::EnginePhase::Render, "dialogs-test-draw", [&] {
        drawn.push_back(
            {builds, navigation().canvas->gameObject()->activeInHierarchy(), navigation().panel->color.a});
    });
    Back();
    // The load has begun by the time the key press returns; the requests that follow meet a
    // navigation that is already loading.
    EXPECT_TRUE(navigation().isLoading);
    EXPECT_TRUE(navigation().canvas->gameObject()->activeSelf());
    Back();  // during the fade-in
    navigation().LoadScene(0, true);
    h.StepUntil([&] { return builds == 2; }, 120, kDt);
    ASSERT_EQ(builds, 2);
    Back();  // during the fade-out, on the new scene
    // A replay that got through would build the scene a third time. builds staying at 2 shows that
    // it was refused.
    gameController->DoReplay();
    // Covers what is left of the fade-out and the opening of the exit question.
    h.StepSeconds(navigation().loadingTime + 0.3f, kDt);
    engine::Engine::RemoveHook(engine::EnginePhase::Render, "dialogs-test-draw");

    EXPECT_EQ(builds, 2);
    // Finds the first frame that shows the second build. Its overlay must be wholly opaque: at an
    // alpha of 0.95, for example, the change of scene would show through.
    auto first = std::find_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.build == 2; });
    ASSERT_NE(first, drawn.end());
    EXPECT_TRUE(first->overlayOn);
    EXPECT_FLOAT_EQ(first->alpha, 1.f) << "opaque when the new scene first shows";
    EXPECT_FALSE(navigation().isLoading);
    EXPECT_FALSE(navigation().canvas->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(navigation().panel->color.a, 0.f);
    EXPECT_EQ(PageName(), "UIMenu");
    EXPECT_TRUE(dialog().isOpen) << "Back during the fade-out asks the usual question of the menu";
}

// A dialog's callback runs once, after its box has closed: a second press during the close is ignored,
// and a press after it finds no callback left.
TEST_F(SceneDialogsTest, TheDialogsCallbacksRunOnce) {
    struct Case {
        const char* name;
        bool withoutAnimation;
        bool pressSubmit;
    };
    for (const Case c : {Case{"submit", false, true}, Case{"cancel", false, false},
                         Case{"submit, opened without animation", true, true}}) {
        SCOPED_TRACE(c.name);
        int submitted = 0, cancelled = 0;
        // The bool is added as a number, so a counter rises only for a call with true. A final
        // count of 1 therefore checks the argument as well as the number of such calls.
        dialog().Open(
            "", "Ad isn't available right now.", "OK", "LATER", c.withoutAnimation,
            [&](bool v) { submitted += v; }, [&](bool v) { cancelled += v; });
        Settle();
        ASSERT_TRUE(dialog().isOpen);
        auto press = [&] { c.pressSubmit ? dialog().Submit() : dialog().Cancel(); };
        press();
        // Three frames are far too few for the 0.4 s zoom, but enough for a box opened without
        // animation to be done.
        h.Step(3);
        press();  // while it closes
        // Only the third case gives 1 here, as its callback has already run. In the first case
        // submitted is still 0 after two presses, because the callback waits for the box to close.
        EXPECT_EQ(submitted, c.withoutAnimation && c.pressSubmit ? 1 : 0);
        Settle();
        EXPECT_FALSE(DialogShown());
        // Both buttons are pressed on the closed dialog. Neither callback may run now, whether for
        // a second time or for a first.
        dialog().Submit();
        dialog().Cancel();
        Settle();
        EXPECT_EQ(submitted, c.pressSubmit ? 1 : 0);
        EXPECT_EQ(cancelled, c.pressSubmit ? 0 : 1);
    }
}

// With Cancel hidden, Submit must stand at the middle of the box, within one unit along x. It is
// then tapped at the point just measured, which shows that it works from that place.
TEST_F(SceneDialogsTest, AnEmptyCaptionHidesItsButtonAndTheOtherSitsInTheMiddle) {
    int submitted = 0;
    dialog().Open("", "Ad isn't available right now.", "OK", "", false, [&](bool v) { submitted += v; }, {});
    Settle();
    EXPECT_TRUE(dialog().submit->activeSelf());
    EXPECT_FALSE(dialog().cancel->activeSelf());
    EXPECT_EQ(dialog().submitTextValue->text, "OK");
    const engine::Vector2 button = CentreOf(dialog().submit);
    const engine::Vector2 box = CentreOf(dialog().popUpBox);
    EXPECT_NEAR(button.x, box.x, 1.f);
    input.Tap(button);
    Settle();
    EXPECT_EQ(submitted, 1);
    EXPECT_FALSE(DialogShown());
}

// Three frames in, isOpen is still false, so Back doesn't take the notice for an open dialog. The
// exit question then opens in the same dialog object, and details carries its text instead of the
// notice's.
TEST_F(SceneDialogsTest, BackDuringTheOpeningFindsTheDialogNotYetOpen) {
    int cancelled = 0;
    dialog().Open("", "Ad isn't available right now.", "OK", "", false, {}, [&](bool) { ++cancelled; });
    h.Step(3);
    EXPECT_FALSE(dialog().isOpen);
    Back();  // goes on to the exit question, which replaces the notice
    Settle();
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(dialog().details->text, "ARE YOU SURE YOU WANT TO EXIT??");
}

// The reward pop-up's texts, holder and callback.
TEST_F(SceneDialogsTest, TheRewardPopUpShowsItsTextAndCallsBackOnce) {
    // Keeps the value of each call, so one comparison checks both how often and with what the
    // callback ran.
    std::vector<bool> calls;
    reward().Open("150 COINS!", "OK", false, [&](bool v) { calls.push_back(v); });
    h.Step(3);
    EXPECT_TRUE(RewardShown());
    EXPECT_FALSE(reward().isOpen) << "not during the first 0.2 s";
    Settle();
    ASSERT_TRUE(reward().isOpen);
    EXPECT_EQ(reward().details->text, "150 COINS!");
    EXPECT_TRUE(reward().details->gameObject()->activeSelf());
    EXPECT_FALSE(reward().characterHolder->activeSelf());
    EXPECT_EQ(reward().buttonTextValue->text, "OK");
    EXPECT_TRUE(reward().popUpBox->activeSelf());
    EXPECT_FALSE(reward().coinPopUpBox->activeSelf());

    // Find() goes by the child's name, so the box must keep a child called "Button".
    input.Tap(CentreOf(reward().popUpBox->transform()->Find("Button")->gameObject()));
    reward().ButtonAction();  // a second press while it closes
    // Neither press has run the callback yet: it waits until the box has closed.
    EXPECT_TRUE(calls.empty());
    Settle();
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_FALSE(RewardShown());

    // The coin variant's close finds no callback left to run again.
    reward().OpenCoinPopUp();
    Settle();
    reward().Cancel(true);
    Settle();
    EXPECT_EQ(calls.size(), 1u);

    // An empty caption keeps the last one; the holder replaces the details when asked.
    reward().buttonTextValue->text = "CLAIM";
    reward().Open("25 COINS!", "", true, {});
    Settle();
    EXPECT_EQ(reward().buttonTextValue->text, "CLAIM");
    EXPECT_TRUE(reward().characterHolder->activeSelf());
    EXPECT_FALSE(reward().details->gameObject()->activeSelf());
}

// The coin pop-up's key is a development aid: a player's keyboard does nothing with it.
TEST_F(SceneDialogsTest, TheCoinPopUpKeyActsOnlyInDevelopmentRuns) {
    // The player's run has to come first. The development run leaves the pop-up on screen, and
    // RewardShown() would then be true whatever the key did.
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development run" : "player's run");
        engine::Application::isDevelopmentBuild = development;
        input.PressKey(KeyCode::C);
        Settle();
        EXPECT_EQ(RewardShown(), development);
        EXPECT_EQ(reward().coinPopUpBox->activeInHierarchy(), development);
    }
}

// Laid out for 540 x 960: every box and button lies inside the screen, every caption fits its line.
TEST_F(SceneDialogsTest, TheBoxesFitThePortraitScreen) {
    // Both boxes are opened together; each has its own canvas, so one Settle() brings both to full
    // size.
    dialog().Open("", "ARE YOU SURE YOU WANT TO EXIT??", "YES", "NO", false, {}, {});
    reward().Open("150 COINS!", "OK", false, {});
    Settle();
    for (engine::Text* text :
         {dialog().details.get(), dialog().submitTextValue.get(), dialog().cancelTextValue.get(),
          reward().details.get(), reward().buttonTextValue.get()}) {
        SCOPED_TRACE(text->text);
        // Wrapped lines, nothing cut off.
        EXPECT_EQ(text->characterCount(), static_cast<int>(text->text.size()));
        // A long text may wrap, but it may not be made to fit by shrinking below 28.
        EXPECT_GE(text->fontSize, 28);
    }
    for (const Ref<GameObject>& obj :
         {dialog().popUpBox, dialog().submit, dialog().cancel, reward().popUpBox}) {
        SCOPED_TRACE(obj->name);
        // The centre is what is compared with the screen's edges, and strictly: an x of 0 or 540
        // would fail.
        const engine::Vector2 c = CentreOf(obj);
        EXPECT_GT(c.x, 0);
        EXPECT_LT(c.x, 540);
        EXPECT_GT(c.y, 0);
        EXPECT_LT(c.y, 960);
    }
    // A higher order draws on top. The pages lie lowest, the dialog above them and the
    // navigation's overlay above both, so a fade also covers an open dialog.
    EXPECT_GT(dialog().canvas->sortingOrder, UI::Instance->UICanvas->sortingOrder);
    EXPECT_GT(navigation().canvas->sortingOrder, dialog().canvas->sortingOrder);
}

}  // namespace

namespace {

// The game's own scene: a replay reloads it behind the navigation built at launch, which stays the only
// one, while the dialogs and the ad service come new with the scene.
TEST(GameSceneDialogs, AReplayKeepsTheOneNavigationAndRenewsTheDialogs) {
    // There is no fixture here, so the test itself resets the stored values and the static
    // services before the engine starts.
    engine::Prefs::OpenInMemory();
    game::GlobalData::ResetAll();
    engine::ServiceCallbacks::Clear();
    engine::RewardedVideoSdk::Reset();
    engine::ConsentSdk::Reset();
    test::Harness h;
    ASSERT_TRUE(content::RegisterGame(std::filesystem::path(ARENA_SOURCE_DIR) / "content"));
    engine::Engine::Start(0);
    h.Step(5);
    // Held across the replay. A Ref tests false once its object is destroyed, which is how the old
    // dialogs are told from the new ones.
    const Ref<Navigation> navigation = Navigation::Instance;
    const Ref<PopUp> dialog = PopUp::Instance;
    const Ref<IncentivePopUp> reward = IncentivePopUp::Instance;
    const Ref<game::AdService> ads = game::AdService::Instance;
    ASSERT_TRUE(navigation && dialog && reward && ads);

    game::Controller::self->gameController->DoReplay();
    // One loadingTime for the fade-in, one for the fade-out, and 0.3 s to spare.
    h.StepSeconds(2 * navigation->loadingTime + 0.3f);
    EXPECT_EQ(Navigation::Instance.get(), navigation.get());
    // Comparing Instance alone would miss a second Navigation brought by the new scene, so the
    // live ones are counted too.
    EXPECT_EQ(GameObject::FindObjectsOfType<Navigation>().size(), 1u);
    EXPECT_FALSE(navigation->isLoading);
    // All three must be gone: a single survivor makes the expression true.
    EXPECT_FALSE(dialog || reward || ads);
    EXPECT_TRUE(PopUp::Instance && IncentivePopUp::Instance && game::AdService::Instance);
    EXPECT_EQ(game::AdService::Instance->AdAppKey, engine::ServiceSettings::Current().adsAndroidAppKey);
    EXPECT_TRUE(engine::RewardedVideoSdk::isInitialized());
    // Registered templates, settings and service state are static, so they are emptied for tests
    // that run later in the same process.
    engine::Templates::Clear();
    engine::ServiceSettings::SetCurrent({});
    engine::ServiceCallbacks::Clear();
    engine::RewardedVideoSdk::Reset();
    engine::ConsentSdk::Reset();
}

}  // namespace
