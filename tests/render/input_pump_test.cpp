// The input pump: window events pushed into SDL's queue come out as the engine's pointer, keys, pause,
// quit, and clicks on the stand-in video.
#include "render/input_pump.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_settings.h"
#include "render/frame/video_overlay.h"
#include "tests/render/offscreen_gl.h"
#include "tests/support/harness.h"

namespace {

using engine::Input;
using engine::KeyCode;
using test::OffscreenGl;

// Each test pushes raw SDL events, has pump_ drain them and reads the result back from
// engine::Input or engine::Application. The window, SDL's queue and those engine classes are
// shared by the whole test binary, so SetUp and TearDown put them back to a known state around
// each test.
class InputPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(OffscreenGl::Get().window, nullptr)
            << "no offscreen window: " << OffscreenGl::Get().failure;
        // SDL's queue belongs to the process, so events left by an earlier test or by opening the
        // window would otherwise be pumped into this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::Reset();
        engine::Application::quitRequested = false;
        // Starting focused makes the first focus loss a real change, which the pause test counts
        // on.
        engine::Application::isFocused = true;
        harness_.LoadScene([] {});
    }
    void TearDown() override {
        engine::Application::quitRequested = false;
        engine::Application::isFocused = true;
        Input::Reset();
    }
    // Pumps what was pushed and runs one frame, so the queued input is applied.
    void PumpAndStep() {
        // Pumping has to come first: the step applies what is queued, and a Down or Up query made
        // afterwards looks at that same frame.
        pump_.Pump();
        harness_.Step(1);
    }
    // Takes window coordinates as SDL gives them, with y counted down from the top, so a test
    // expects kHeight - y back from the engine.
    void PushMouseButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = OffscreenGl::Get().window->id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // The scancode may stay unknown, in which case the pump has just the keycode to go by.
    void PushKey(bool down, SDL_Keycode key, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = OffscreenGl::Get().window->id();
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        SDL_PushEvent(&e);
    }
    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = OffscreenGl::Get().window->id();
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    test::Harness harness_;
    render::InputPump pump_{*OffscreenGl::Get().window};
};

TEST_F(InputPumpTest, TheMouseIsThePointerInPixelsFromTheBottomLeft) {
    // Row 160 from the top of the 960-high window is 800 from the bottom.
    PushMouseButton(true, 100, 160);
    PumpAndStep();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, OffscreenGl::kHeight - 160);
    // The motion event is zeroed apart from its window and position, so it reports no held button.
    // The button still counts as held because of the earlier press.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = OffscreenGl::Get().window->id();
    move.motion.x = 300;
    move.motion.y = 10;
    SDL_PushEvent(&move);
    PumpAndStep();
    EXPECT_TRUE(Input::GetMouseButton(0));  // a drag
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 300);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, OffscreenGl::kHeight - 10);
    // The release comes at a new place with no motion event before it, so the last check also
    // shows that a release moves the pointer: from 950 to 960 - 200 = 760.
    PushMouseButton(false, 120, 200);
    PumpAndStep();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().y, OffscreenGl::kHeight - 200);
}

TEST_F(InputPumpTest, FingersArePointerPressesAndOnlyTheFirstFingerCounts) {
    // SDL gives finger positions as fractions of the window, with y from the top. A touch at (0.5,
    // 0.25) is therefore pixel (270, 720) counted from the bottom left.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger: ignored
    PumpAndStep();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, OffscreenGl::kWidth * 0.5f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, OffscreenGl::kHeight * 0.75f);
    // Lifting the ignored finger must not end the press, so the pump has to tell fingers apart by
    // id and not just count them.
    finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    PumpAndStep();
    EXPECT_TRUE(Input::GetMouseButton(0));  // still held by the first finger
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    PumpAndStep();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputPumpTest, KeysBecomeKeyCodesWithEscapeAndThePhoneBackKeyAsBack) {
    PushKey(true, SDLK_ESCAPE);
    PushKey(true, SDLK_u);
    PumpAndStep();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::U));
    // Escape alone is released. U gets no event in this frame and must stay held, which GetKey
    // shows and GetKeyDown would not.
    PushKey(false, SDLK_ESCAPE);
    PumpAndStep();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::U));

    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        KeyCode expected;
    };
    // Letters and digits are checked at both ends of their ranges. F5 stands for keys the engine
    // has no use for, which must come out as None and not as some neighbouring code.
    const Case cases[] = {
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, KeyCode::Escape},
        {SDLK_a, SDL_SCANCODE_A, KeyCode::A},
        {SDLK_z, SDL_SCANCODE_Z, KeyCode::Z},
        {SDLK_0, SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDLK_9, SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDLK_F5, SDL_SCANCODE_F5, KeyCode::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render::InputPump::KeyCodeOf(c.key, c.scancode), c.expected) << SDL_GetKeyName(c.key);
}

TEST_F(InputPumpTest, FocusChangesPauseAndResumeAndACloseRequestQuits) {
    // Records each pause notice in order, so a doubled or missing one shows up in the comparison
    // below.
    std::vector<bool> pauses;
    auto subscription =
        engine::Application::pauseEvent().Subscribe([&](bool paused) { pauses.push_back(paused); });
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // told twice, paused once
    // No frame is stepped in this test: focus, pause notices and the quit request must all take
    // effect inside Pump itself.
    pump_.Pump();
    EXPECT_FALSE(engine::Application::isFocused);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pump_.Pump();
    EXPECT_TRUE(engine::Application::isFocused);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // The handler holds a reference to the local pauses, so it has to go before the test returns.
    engine::Application::pauseEvent().Unsubscribe(subscription);

    // Shows that losing and regaining focus did not ask to quit, so the flag checked below can
    // come from the close event alone.
    EXPECT_FALSE(engine::Application::quitRequested);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    pump_.Pump();
    EXPECT_TRUE(engine::Application::quitRequested);
}

TEST_F(InputPumpTest, WhileTheVideoShowsPressesGoToItAndNotToTheGame) {
    engine::RewardedVideoSdk::Reset();
    engine::ServiceSettings settings;
    settings.rewardedVideoMode = engine::RewardedVideoMode::Always;
    engine::ServiceSettings::SetCurrent(settings);
    ASSERT_TRUE(engine::RewardedVideoSdk::Init("test-app-key-42"));
    // The video is not taken to be ready straight after Init, so frames are stepped until it is,
    // within a limit.
    ASSERT_TRUE(harness_.StepUntil([] { return engine::RewardedVideoSdk::IsRewardedVideoAvailable(); }, 10));
    int clicks = 0, closes = 0;
    engine::RewardedVideoSdk::onAdClicked.Subscribe([&](const std::string&) { ++clicks; });
    engine::RewardedVideoSdk::onAdClosed.Subscribe([&] { ++closes; });
    engine::RewardedVideoSdk::ShowRewardedVideo();
    harness_.Step(1);
    ASSERT_TRUE(engine::RewardedVideoSdk::IsShowing());

    // The middle of the 540 x 960 window, away from the close box: the press counts as a click on
    // the ad and must not reach the game.
    PushMouseButton(true, 270, 480);
    PumpAndStep();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(clicks, 1);
    PushMouseButton(false, 270, 480);
    PumpAndStep();

    // The box is measured from the bottom left like the engine's pointer, so its y is flipped back
    // to SDL's top-down rows before it is pushed.
    const engine::Rect box = render::VideoOverlay::CloseBox(OffscreenGl::kWidth, OffscreenGl::kHeight);
    PushMouseButton(true, static_cast<int>(box.center().x),
                    OffscreenGl::kHeight - static_cast<int>(box.center().y));
    PumpAndStep();
    harness_.Step(1);
    EXPECT_FALSE(engine::RewardedVideoSdk::IsShowing());
    EXPECT_EQ(closes, 1);
    // No release was pushed for this press. Had it leaked through to the game, the button would
    // read as held here.
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine::RewardedVideoSdk::Reset();
}

}  // namespace
