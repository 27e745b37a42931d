#include "render/input_pump.h"

#include <SDL2/SDL.h>

#include "engine/core/application.h"
#include "engine/services/rewarded_video_sdk.h"
#include "render/frame/video_overlay.h"
#include "render/window.h"

namespace render {

engine::Vector2 InputPump::MouseToScreen(int x, int y) const {
    // SDL counts window points from the top-left; the engine counts drawable pixels from the bottom-left.
    return {static_cast<float>(x) * window_.pixelScaleX(),
            static_cast<float>(window_.drawableHeight()) - static_cast<float>(y) * window_.pixelScaleY()};
}

engine::Vector2 InputPump::FingerToScreen(float x, float y) const {
    return {x * static_cast<float>(window_.drawableWidth()),
            (1.f - y) * static_cast<float>(window_.drawableHeight())};
}

void InputPump::PointerButton(int button, bool down, engine::Vector2 screen) {
    // While the stand-in video shows it has the screen to itself: a press on its close box closes it,
    // any other press is a click on the video, and the game sees neither.
    if (down && engine::RewardedVideoSdk::IsShowing()) {
        if (VideoOverlay::CloseBox(window_.drawableWidth(), window_.drawableHeight()).Contains(screen))
            engine::RewardedVideoSdk::CloseVideo();
        else
            engine::RewardedVideoSdk::ClickVideo();
        return;
    }
    (void)button;
}

void InputPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                engine::Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID != window_.id()) break;
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        window_.RefreshScreenSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (engine::Application::isFocused) engine::Application::NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (!engine::Application::isFocused) engine::Application::NotifyPause(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        engine::Application::Quit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as their own events
                const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                                   : event.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                              : -1;
                if (button >= 0)
                    PointerButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                  MouseToScreen(event.button.x, event.button.y));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
                // The first finger down is the pointer; others are ignored (the game has one pointer).
                if (event.type == SDL_FINGERDOWN && finger_ < 0) finger_ = event.tfinger.fingerId;
                if (event.tfinger.fingerId != finger_) break;
                PointerButton(0, event.type == SDL_FINGERDOWN,
                              FingerToScreen(event.tfinger.x, event.tfinger.y));
                if (event.type == SDL_FINGERUP) finger_ = -1;
                break;
            default:
                break;
        }
    }
}

}  // namespace render
