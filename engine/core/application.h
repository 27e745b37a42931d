#pragma once
// Process-wide application state: frame rate, quit, URLs, development flag, pause event.
#include <functional>
#include <string>

#include "engine/core/event.h"

namespace engine {

struct Application {
    static inline int targetFrameRate = 60;
    static inline bool isDevelopmentBuild =
#ifdef NDEBUG
        false;
#else
        true;
#endif
    static inline bool isFocused = true;
    static inline bool quitRequested = false;
    static inline bool runInBackground = false;

    static void Quit() {
        quitRequested = true;
    }
    // Opens http and https addresses only (logged and refused otherwise).
    static bool OpenURL(const std::string& url);
    // The platform layer sets this; without it OpenURL only logs.
    static inline std::function<void(const std::string&)> urlOpener;
    static std::string lastOpenedURL;

    // Raised with true when the app loses focus, false when it regains it.
    static Event<bool>& pauseEvent();
    static void NotifyPause(bool paused);
};

}  // namespace engine
