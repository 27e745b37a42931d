/*
 * Swaps scenes in two steps: LoadScene only records a known index, and RunPendingLoad later hands
 * it to LoadNow. The swap tears down the old scene first, runs the builder inside a deferred
 * batch, raises sceneLoaded, and only then flushes the queued starts.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace engine {

std::map<int, SceneManager::Builder>& SceneManager::builders() {
    static std::map<int, Builder> b;
    return b;
}

Event<int>& SceneManager::sceneLoaded() {
    static Event<int> e;
    return e;
}

void SceneManager::Register(int index, Builder builder) {
    builders()[index] = std::move(builder);
}
void SceneManager::ClearRegistry() {
    builders().clear();
    active_ = pending_ = -1;
}

void SceneManager::LoadScene(int index) {
    if (!builders().count(index)) {
        Debug::LogErrorf("SceneManager::LoadScene: no scene with index {}; ignored", index);
        return;
    }
    // A later request in the same frame replaces an earlier one.
    pending_ = index;
}

void SceneManager::RunPendingLoad() {
    if (pending_ < 0) return;
    int index = pending_;
    // Cleared before loading, so a LoadScene call made by a callback during the load stays pending
    // for the next run.
    pending_ = -1;
    LoadNow(index);
}

void SceneManager::LoadNow(int index) {
    auto it = builders().find(index);
    if (it == builders().end()) {
        Debug::LogErrorf("SceneManager: no scene with index {}", index);
        return;
    }
    World& world = World::Get();
    world.UnloadScene();
    Engine::RunHooks(EnginePhase::SceneUnloaded);
    active_ = index;
    // The builder creates objects in hierarchy order (registry first); one batch creates and enables them.
    world.BeginDeferred();
    it->second();
    world.EndDeferred();
    sceneLoaded().Invoke(index);
    world.FlushStarts();
}

}  // namespace engine
