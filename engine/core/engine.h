#pragma once
// The frame: one place that states the order of the phases. Subsystems plug into the phases they own.
#include <functional>
#include <string>

namespace engine {

enum class EnginePhase {
    PhysicsStep,    // world step and trigger callbacks, once per physics step
    Input,          // platform events become input state; UI and collider pointer callbacks
    Tweens,         // normal-phase tweens
    Animators,      // state machines, animation events, root motion
    LateTweens,     // late-phase tweens
    CameraBrain,    // virtual camera selection and blending
    Render,         // windowed builds draw here
    Audio,          // the mixer or the headless audio clock
    SceneUnloaded,  // after a load destroyed the old scene, before the new one is built
    Count
};

class Engine {
public:
    // Adds a hook to a phase; hooks of one phase run by order, then by insertion. Replaces one with the same
    // key.
    static void SetHook(EnginePhase phase, std::string key, std::function<void()> fn, int order = 0);
    static void RemoveHook(EnginePhase phase, const std::string& key);
    static void RunHooks(EnginePhase phase);

    // Loads the first scene now (creation, enable and start passes run inside the call).
    static void Start(int sceneIndex);
    // Advances one frame of dt unscaled seconds (capped at Time::maximumDeltaTime).
    static void Tick(float dt);
    // Destroys every object and routine and resets time (tests).
    static void Reset();

private:
    static void StepPhysics();
};

}  // namespace engine
