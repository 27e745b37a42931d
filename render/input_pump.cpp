#include "render/input_pump.h"

#include <SDL2/SDL.h>

#include "engine/core/application.h"
#include "render/window.h"

namespace render {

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
            default:
                break;
        }
    }
}

}  // namespace render
