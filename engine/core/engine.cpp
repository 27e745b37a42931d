#include "engine/core/engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Hook {
    std::string key;
    int order;
    std::function<void()> fn;
};
std::array<std::vector<Hook>, static_cast<size_t>(EnginePhase::Count)> gHooks;
double gAccumulator = 0;
// A capped frame holds only a handful of steps; this bound only stops a step of almost no length from
// holding a frame up forever.
constexpr int kMaxStepsPerFrame = 1000;

}  // namespace

void Engine::SetHook(EnginePhase phase, std::string key, std::function<void()> fn, int order) {
    auto& hooks = gHooks[static_cast<size_t>(phase)];
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.key == key; }),
                hooks.end());
    auto at =
        std::upper_bound(hooks.begin(), hooks.end(), order, [](int o, const Hook& h) { return o < h.order; });
    hooks.insert(at, Hook{std::move(key), order, std::move(fn)});
}

void Engine::RemoveHook(EnginePhase phase, const std::string& key) {
    auto& hooks = gHooks[static_cast<size_t>(phase)];
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.key == key; }),
                hooks.end());
}

void Engine::RunHooks(EnginePhase phase) {
    auto& hooks = gHooks[static_cast<size_t>(phase)];
    for (size_t i = 0; i < hooks.size(); ++i) {
        auto fn = hooks[i].fn;  // a hook may install others
        fn();
    }
}

void Engine::Start(int sceneIndex) {
    SceneManager::LoadNow(sceneIndex);
}

void Engine::StepPhysics() {
    World& world = World::Get();
    Routines& routines = Routines::Get();
    int steps = 0;
    // The step length is read at every step, so a change inside a step applies from the next one.
    while (Time::fixedDeltaTime > 0 && gAccumulator + 1e-9 >= Time::fixedDeltaTime &&
           steps < kMaxStepsPerFrame) {
        const float step = Time::fixedDeltaTime;
        gAccumulator -= step;
        ++steps;
        Time::inFixedTimeStep = true;
        Time::deltaTime = step;
        Time::fixedTimeAsDouble += step;
        Time::fixedTime = static_cast<float>(Time::fixedTimeAsDouble);
        // Inside a step the game clock is the physics clock.
        Time::timeAsDouble = Time::fixedTimeAsDouble;
        Time::time = Time::fixedTime;
        world.FlushStarts();
        world.RunFixedUpdate();
        world.FlushStarts();  // behaviours enabled by a fixed update start before the step's triggers
        RunHooks(EnginePhase::PhysicsStep);
        world.FlushStarts();
        routines.ProcessPhysicsStep();
        Time::inFixedTimeStep = false;
    }
    if (steps == kMaxStepsPerFrame) gAccumulator = 0;  // too far behind: drop the backlog
}

void Engine::Tick(float dt) {
    World& world = World::Get();
    Routines& routines = Routines::Get();

    // 1. Time.
    if (!(dt > 0.f)) dt = 0.f;  // also a frame length that is not a number
    Time::unscaledDeltaTime = std::clamp(dt, 0.f, Time::maximumDeltaTime);
    const float scaled = Time::unscaledDeltaTime * std::max(0.f, Time::timeScale);
    Time::frameCount++;
    Time::unscaledTimeAsDouble += Time::unscaledDeltaTime;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    gAccumulator += scaled;
    const double frameTime = Time::timeAsDouble + scaled;

    // 2. Starts of anything created since the last frame.
    world.FlushStarts();

    // 3. Physics steps (time inside them is physics time).
    StepPhysics();
    Time::deltaTime = scaled;
    Time::timeAsDouble = frameTime;
    Time::time = static_cast<float>(Time::timeAsDouble);

    // 4. Input.
    world.FlushStarts();
    RunHooks(EnginePhase::Input);

    // 5. Updates.
    world.FlushStarts();
    world.RunUpdate();

    // 6. Tweens.
    world.FlushStarts();
    RunHooks(EnginePhase::Tweens);

    // 7. Routines waiting for a frame, seconds, a condition or a child.
    world.FlushStarts();
    routines.ProcessFrame();

    // 8. Animators.
    world.FlushStarts();
    RunHooks(EnginePhase::Animators);

    // 9. Late updates, late tweens, camera brain.
    world.FlushStarts();
    world.RunLateUpdate();
    RunHooks(EnginePhase::LateTweens);
    RunHooks(EnginePhase::CameraBrain);

    // 10. Render and sound.
    RunHooks(EnginePhase::Render);
    RunHooks(EnginePhase::Audio);

    // 11. End of frame.
    routines.ProcessEndOfFrame();

    // 12. Destroys, then a requested scene load.
    world.ProcessDestroys();
    SceneManager::RunPendingLoad();
}

void Engine::Reset() {
    Routines::Get().Clear();
    World::Get().Clear();
    RunHooks(EnginePhase::SceneUnloaded);
    Time::Reset();
    gAccumulator = 0;
}

}  // namespace engine
