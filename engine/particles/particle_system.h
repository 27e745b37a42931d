#pragma once
// A particle emitter simulated on scaled time and drawn by the renderer as coloured billboards.
//
// Simulation runs once a frame in EnginePhase::Animators, after the animators (so a system played by an
// animation event emits in the same frame), for every system that is active and enabled. A step ages and
// moves the particles (gravity, velocity), then emits: bursts whose time falls in the step and the
// emission rate. A time scale of 0 freezes everything.
//
// States: stopped -> Play -> playing (emitting) -> Stop, or the end of a non-looping cycle -> playing but no
// longer emitting while particles live -> stopped once none is left (then the stop action runs).
// isStopped is therefore "nothing left to show". Deactivating the object stops and clears the system;
// activating it plays it again when playOnAwake is set.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/particles/particle_modules.h"

namespace engine {

// One live particle; position and velocity are in the simulation space (local: the system's own axes,
// unscaled).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    Color startColor = Color::white();
};

// What the renderer draws for one particle: a camera-facing square of edge size at position.
struct ParticleRenderData {
    Vector3 position;  // world space
    float size;
    Color color;
    float remainingLifetime;
    float startLifetime;
};

class ParticleSystem : public Behaviour {
    ENGINE_COMPONENT(ParticleSystem)
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    ParticleSystemMainModule main;
    ParticleSystemEmissionModule emission;
    ParticleSystemShapeModule shape;
    ParticleSystemSizeOverLifetimeModule sizeOverLifetime;
    ParticleSystemColorOverLifetimeModule colorOverLifetime;

    // Starts (or resumes a paused) emission; a system already emitting carries on.
    void Play(bool withChildren = true);
    // Stops emitting; live particles play out unless cleared.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes particles and emission until Play.
    void Pause(bool withChildren = true);
    // Removes every live particle (state unchanged).
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not (up to maxParticles).
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Playing, paused or with particles left.
    bool IsAlive() const { return state_ != State::Stopped || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const;
    float duration() const { return main.duration; }
    bool loop() const { return main.loop; }

    // Live particles in simulation space.
    const std::vector<Particle>& rawParticles() const { return particles_; }
    // Live particles for drawing (world positions, current size and colour); rebuilt when stale.
    const std::vector<ParticleRenderData>& particles() const;

    // Engine-facing: one simulation step of dt scaled seconds (before simulationSpeed).
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <typename F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void EmitOne();
    float NextRandom();  // [0, 1]
    void FireBursts(double start, double end, bool includeStart);
    bool RunStopAction();  // false when the system went away
    Vector3 gravity() const;

    State state_ = State::Stopped;
    bool emitting_ = false;
    bool freshCycle_ = true;  // the first step after Play also fires bursts at time 0
    bool stopActionPending_ = false;
    double elapsed_ = 0;          // seconds since Play (not wrapped by cycles)
    double emitAccumulator_ = 0;  // fractional particles owed by the rate
    uint32_t rng_ = 0;
    uint32_t plays_ = 0;
    std::vector<Particle> particles_;
    uint64_t simulationStamp_ = 1;

    mutable std::vector<ParticleRenderData> renderData_;
    mutable uint64_t renderStamp_ = 0;
    mutable uint64_t renderWorldVersion_ = 0;
};

}  // namespace engine
