/*
 * Drains SDL's event queue once per call and turns each event it knows into engine input, a pause
 * change, a screen refresh or a quit. Mouse and touch both end up in PointerMove and
 * PointerButton, after conversion to the engine's bottom-left pixel coordinates, and keys go
 * through Key. These three are also where input is held back while a rewarded video is showing.
 * The only state kept between calls is which finger acts as the pointer.
 */
#include "render/input_pump.h"

#include <SDL2/SDL.h>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/services/rewarded_video_sdk.h"
#include "render/frame/video_overlay.h"
#include "render/window.h"

namespace render {

engine::KeyCode InputPump::KeyCodeOf(int sdlKey, int sdlScancode) {
    using engine::KeyCode;
    // Tested before the key code, so the Back key is recognised whatever key code comes with it.
    if (sdlScancode == SDL_SCANCODE_AC_BACK) return KeyCode::Escape;  // a phone's Back key
    // Works by offset, so both enums must keep their letters consecutive: SDLK_c is 2 past SDLK_a
    // and becomes KeyCode::A + 2. The digits below follow the same rule.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        default:
            return KeyCode::None;
    }
}

// With 2 pixels to a point and a drawable height of 1440, a click at y 100 lands at 1440 - 200 =
// 1240.
engine::Vector2 InputPump::MouseToScreen(int x, int y) const {
    // SDL counts window points from the top-left; the engine counts drawable pixels from the bottom-left.
    return {static_cast<float>(x) * window_.pixelScaleX(),
            static_cast<float>(window_.drawableHeight()) - static_cast<float>(y) * window_.pixelScaleY()};
}

// SDL gives touches as fractions of the window from its top-left, so no pixel scale is involved:
// (0.25, 0.1) on a 1080 x 1920 drawable becomes (270, 1728).
engine::Vector2 InputPump::FingerToScreen(float x, float y) const {
    return {x * static_cast<float>(window_.drawableWidth()),
            (1.f - y) * static_cast<float>(window_.drawableHeight())};
}

void InputPump::PointerButton(int button, bool down, engine::Vector2 screen) {
    // While the stand-in video shows it has the screen to itself: a press on its close box closes it,
    // any other press is a click on the video, and the game sees neither. Releases always reach the game,
    // so a press made before the video never stays held.
    if (down && engine::RewardedVideoSdk::IsShowing()) {
        if (VideoOverlay::CloseBox(window_.drawableWidth(), window_.drawableHeight()).Contains(screen))
            engine::RewardedVideoSdk::CloseVideo();
        else
            engine::RewardedVideoSdk::ClickVideo();
        return;
    }
    engine::Input::QueuePointerButton(button, down, screen);
}

// Moves made during the video are dropped, but a release still carries its own position to the
// engine.
void InputPump::PointerMove(engine::Vector2 screen) {
    if (engine::RewardedVideoSdk::IsShowing()) return;
    engine::Input::QueuePointerMove(screen);
}

void InputPump::Key(int sdlKey, int sdlScancode, bool down, bool repeat) {
    if (repeat) return;  // held keys stay held; the engine makes its own edges
    const engine::KeyCode key = KeyCodeOf(sdlKey, sdlScancode);
    if (key == engine::KeyCode::None) return;
    // Only presses are withheld during the video. A key held since before it began still gets its
    // release through.
    if (down && engine::RewardedVideoSdk::IsShowing()) return;
    engine::Input::QueueKey(key, down);
}

void InputPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                engine::Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                // Window events carry the id of their window; those for another window must not
                // resize or pause this one.
                if (event.window.windowID != window_.id()) break;
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // A move to another display can change the dpi and the pixel scale, so it
                    // needs the same refresh as a resize.
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        window_.RefreshScreenSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Notifies only when the engine still counts itself as focused, so a focus
                        // event that agrees with its state is ignored. The gained case mirrors
                        // this.
                        if (engine::Application::isFocused) engine::Application::NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (!engine::Application::isFocused) engine::Application::NotifyPause(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        // SDL also sends SDL_QUIT when the last window is closed, so one close can
                        // reach Quit twice.
                        engine::Application::Quit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as their own events
                // The engine numbers left, right and middle as 0, 1 and 2, while SDL orders them
                // left, middle, right. Other buttons become -1 and are dropped.
                const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                                   : event.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                              : -1;
                if (button >= 0)
                    PointerButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                  MouseToScreen(event.button.x, event.button.y));
                break;
            }
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                PointerMove(MouseToScreen(event.motion.x, event.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // The first finger down is the pointer; others are ignored (the game has one pointer).
                if (event.type == SDL_FINGERDOWN && finger_ < 0) finger_ = event.tfinger.fingerId;
                if (event.tfinger.fingerId != finger_) break;
                const engine::Vector2 at = FingerToScreen(event.tfinger.x, event.tfinger.y);
                // The move is queued before the button, so the pointer is already at the touch
                // point when the press arrives; a finger, unlike a mouse, does not hover there
                // first.
                PointerMove(at);
                if (event.type != SDL_FINGERMOTION) PointerButton(0, event.type == SDL_FINGERDOWN, at);
                // Cleared last, after the release has been queued for this finger.
                if (event.type == SDL_FINGERUP) finger_ = -1;
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                Key(event.key.keysym.sym, event.key.keysym.scancode, event.type == SDL_KEYDOWN,
                    event.key.repeat != 0);
                break;
            default:
                break;
        }
    }
}

}  // namespace render
