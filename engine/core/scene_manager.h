#pragma once
// Scenes are builder functions registered by index. A load is deferred to the end of the frame.
#include <functional>
#include <map>

#include "engine/core/event.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(int index, Builder builder);
    // Loads at the end of the current frame; an unknown index is logged and ignored.
    static void LoadScene(int index);
    static int activeSceneIndex() { return active_; }
    static bool loadPending() { return pending_ >= 0; }
    // Raised after a load's creation and enable passes, before the new scene's starts.
    static Event<int>& sceneLoaded();

    // Engine side: runs a pending load now (destroy, build, passes, event).
    static void RunPendingLoad();
    static void LoadNow(int index);
    static void ClearRegistry();

private:
    static inline int active_ = -1;
    static inline int pending_ = -1;
    static std::map<int, Builder>& builders();
};

}  // namespace engine
