/*
 * Filters web addresses before handing them to the platform's opener, and passes pause changes on
 * to the world and then to event subscribers.
 */
#include "engine/core/application.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace engine {

std::string Application::lastOpenedURL;

bool Application::OpenURL(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!starts("http://") && !starts("https://")) {
        Debug::LogErrorf("Application::OpenURL: refused '{}': only http and https addresses open", url);
        return false;
    }
    // Recorded even when no opener is installed.
    lastOpenedURL = url;
    Debug::Logf("Application::OpenURL: {}", url);
    if (urlOpener) urlOpener(url);
    return true;
}

Event<bool>& Application::pauseEvent() {
    static Event<bool> e;
    return e;
}

void Application::NotifyPause(bool paused) {
    // Set first, so handlers called below already read the new focus state.
    isFocused = !paused;
    World::Get().SendApplicationPause(paused);
    pauseEvent().Invoke(paused);
}

}  // namespace engine
