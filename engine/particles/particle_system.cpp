/*
 * Simulates particle systems on the CPU and turns their particles into render data. Enabling a
 * system registers it and installs one shared engine hook, which advances the registered systems
 * each time it runs. Advance ages and moves the particles, then emits new ones from bursts and the
 * steady rate, and finally detects that the system has run dry and performs its stop action.
 * Playing state and emitting_ are separate, so a system can stop emitting and still let its
 * particles live out. Changes to the particles bump simulationStamp_, which tells particles() when
 * its cached output is stale.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render_state/render_registry.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// Cycles one step may fire bursts for; a longer skip keeps only the last ones.
constexpr double kMaxBurstCyclesPerStep = 16;

// Works on a copy of the live list, because a stop action run inside Advance can disable an owner,
// and OnDisable takes the system out of the registry. The check on each entry then skips systems
// switched off earlier in the same pass.
void SimulateAll() {
    const auto& live = RenderRegistry::particleSystems();
    std::vector<Ref<ParticleSystem>> snapshot(live.begin(), live.end());
    for (auto& ps : snapshot) {
        if (!ps || !ps->isActiveAndEnabled()) continue;
        ps->Advance(ps->main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
}

void EnsureHookInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // After the animators (order 0), so animation events that play a system emit this frame.
    Engine::SetHook(EnginePhase::Animators, "engine.particles", SimulateAll, 50);
}

// Scrambles the bits so that neighbouring ids and play counts give unrelated seeds. The result is
// never zero, since xorshift would stay at zero for good.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x ? x : 0x9e3779b9u;
}

}  // namespace

// Copies the settings only; live particles, play state and random stream are not taken from the
// source.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      sizeOverLifetime(other.sizeOverLifetime),
      colorOverLifetime(other.colorOverLifetime) {}

ParticleSystem::~ParticleSystem() {
    RenderRegistry::Remove(this);
}

void ParticleSystem::OnEnable() {
    EnsureHookInstalled();
    RenderRegistry::Add(this);
    // Starts this system alone; children follow their own playOnAwake.
    if (main.playOnAwake) PlaySelf();
}

// Resets playback fully, so enabling again starts a new cycle instead of resuming, and a stop
// action still waiting is dropped.
void ParticleSystem::OnDisable() {
    RenderRegistry::Remove(this);
    particles_.clear();
    state_ = State::Stopped;
    emitting_ = false;
    stopActionPending_ = false;
    ++simulationStamp_;
}

void ParticleSystem::OnDestroy() {
    RenderRegistry::Remove(this);
}

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren || !gameObject()) return;
    // The search can return this system as well, so it is skipped to avoid applying f twice.
    for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>())
        if (child != this) f(*child);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // emitting_ and the elapsed time stay as they are, which lets PlaySelf resume from the
        // same point.
        if (ps.state_ == State::Playing) ps.state_ = State::Paused;
    });
}

// Removes particles without changing the play state, so a system that is emitting carries on.
void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        ps.particles_.clear();
        ++ps.simulationStamp_;
    });
}

void ParticleSystem::PlaySelf() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    // A system that is playing but no longer emitting falls through and starts a new cycle,
    // keeping the particles still alive.
    if (state_ == State::Playing && emitting_) return;
    state_ = State::Playing;
    emitting_ = true;
    freshCycle_ = true;
    stopActionPending_ = false;
    elapsed_ = 0;
    emitAccumulator_ = 0;
    // Counting plays into the seed makes each replay of the same system look different.
    rng_ = Mix(static_cast<uint32_t>(GetInstanceID()) * 2654435761u + ++plays_);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    if (state_ == State::Stopped) return;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        particles_.clear();
        ++simulationStamp_;
    }
    // With particles left, the state stays as it is and Advance completes the stop once they die.
    // With none, the stop action is only marked here and runs at the start of the next Advance.
    if (particles_.empty()) {
        state_ = State::Stopped;
        stopActionPending_ = main.stopAction != ParticleSystemStopAction::None;
    }
}

float ParticleSystem::time() const {
    // A duration of zero or less counts as one second, which keeps the divisions and fmod valid.
    // FireBursts and Advance use the same fallback and must agree with it.
    const double d = main.duration > 0 ? main.duration : 1.0;
    if (!main.loop) return static_cast<float>(std::min(elapsed_, d));
    return static_cast<float>(std::fmod(elapsed_, d));
}

float ParticleSystem::NextRandom() {
    // xorshift32: each system has its own stream, so effects never shift the game's random sequence.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps the top 24 bits, which a float holds exactly. Both 0 and 1 can come out.
    return static_cast<float>(rng_ >> 8) / static_cast<float>((1u << 24) - 1);
}

Vector3 ParticleSystem::gravity() const {
    Vector3 g(0, -kGravity * main.gravityModifier, 0);
    // Local particles are stored in the system's axes, so world down is turned into those axes;
    // otherwise a tilted system would have particles falling sideways.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && transform())
        g = Quaternion::Inverse(transform()->rotation()) * g;
    return g;
}

void ParticleSystem::Emit(int count) {
    // Zero means not seeded yet, as happens when Emit is called before any play. A seeded stream
    // never returns to zero.
    if (rng_ == 0) rng_ = Mix(static_cast<uint32_t>(GetInstanceID()) + 0x51ed27u);
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap the particle is dropped, not queued for later. A negative maxParticles acts as
    // zero.
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    Particle p;
    p.startLifetime = main.startLifetime.Evaluate(NextRandom());
    if (p.startLifetime <= 0) return;
    p.remainingLifetime = p.startLifetime;
    p.startSize = std::max(0.f, main.startSize.Evaluate(NextRandom()));
    p.startColor = main.startColor.Evaluate(NextRandom());

    // Position and direction in the system's own axes.
    Vector3 local = Vector3::zero();
    Vector3 direction = Vector3::forward();
    if (shape.enabled) {
        const float radius = std::max(0.f, shape.radius);
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // Uniform direction, then a radius that fills the volume evenly.
                float z = NextRandom() * 2 - 1;
                float a = NextRandom() * 2 * Mathf::PI;
                // A uniform height z with a uniform angle covers the sphere evenly; r is the
                // ring's radius at that height, e.g. 0.8 for z = 0.6.
                float r = std::sqrt(std::max(0.f, 1 - z * z));
                direction = Vector3(r * std::cos(a), r * std::sin(a), z);
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere)
                    direction.z = std::abs(direction.z);
                // The cube root offsets volume growing with the cube of the radius: a draw of 0.5
                // lands at about 0.79 of the radius.
                local = direction * (radius * std::cbrt(NextRandom()));
                break;
            }
            case ParticleSystemShapeType::Cone: {
                float a = NextRandom() * 2 * Mathf::PI;
                // The square root spreads points evenly over the disc: a draw of 0.25 gives d =
                // 0.5. The same d scales the tilt, so with an angle of 25 that particle leans 12.5
                // degrees.
                float d = std::sqrt(NextRandom());
                Vector3 radial(std::cos(a), std::sin(a), 0);
                local = radial * (radius * d);
                // Directions spread from the axis towards the cone's half-angle at the rim.
                float tilt = std::clamp(shape.angle, 0.f, 90.f) * Mathf::Deg2Rad * d;
                direction = Vector3(radial.x * std::sin(tilt), radial.y * std::sin(tilt), std::cos(tilt));
                break;
            }
            case ParticleSystemShapeType::Box:
                // Offsets reach half the scale to each side, so scale.x = 4 covers -2 to 2. The
                // direction stays +z.
                local = Vector3((NextRandom() - 0.5f) * shape.scale.x, (NextRandom() - 0.5f) * shape.scale.y,
                                (NextRandom() - 0.5f) * shape.scale.z);
                break;
            case ParticleSystemShapeType::Circle: {
                float a = NextRandom() * 2 * Mathf::PI;
                Vector3 radial(std::cos(a), std::sin(a), 0);
                local = radial * (radius * std::sqrt(NextRandom()));
                // Particles leave outwards within the disc's plane, not along +z.
                direction = radial;
                break;
            }
        }
    }
    const float speed = main.startSpeed.Evaluate(NextRandom());
    p.position = local;
    p.velocity = direction * speed;
    // World particles take the transform once, at birth, and ignore its later movement. Local ones
    // get it in particles() instead. Neither applies the transform's scale.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
        const Quaternion rotation = transform()->rotation();
        p.position = transform()->position() + rotation * local;
        p.velocity = rotation * p.velocity;
    }
    particles_.push_back(p);
    ++simulationStamp_;
}

// Fires the bursts that fall after start and up to end. Leaving start out stops a burst on a step
// boundary from firing twice; includeStart lets one at time 0 fire on the first step of a play.
void ParticleSystem::FireBursts(double start, double end, bool includeStart) {
    if (emission.bursts.empty() || end < start) return;
    const double d = main.duration > 0 ? main.duration : 1.0;
    double firstCycle = main.loop ? std::floor(start / d) : 0;
    const double lastCycle = main.loop ? std::floor(end / d) : 0;
    // A step running from cycle 3 to cycle 40 begins at cycle 24 instead, which bounds the work
    // after a long skip.
    if (lastCycle - firstCycle > kMaxBurstCyclesPerStep) firstCycle = lastCycle - kMaxBurstCyclesPerStep;
    for (double cycle = firstCycle; cycle <= lastCycle; ++cycle)
        for (const auto& b : emission.bursts)
            for (int k = 0; k < std::max(1, b.cycles); ++k) {
                const double inCycle = b.time + k * std::max(0.f, b.repeatInterval);
                // Repeats past the end of the cycle are dropped, not carried over: in a 1 second
                // cycle, a burst at 0.9 repeating after 0.2 fires once.
                if (inCycle < 0 || inCycle >= d) continue;
                const double at = cycle * d + inCycle;
                if ((at > start || (includeStart && at >= start)) && at <= end) Emit(b.count);
            }
}

void ParticleSystem::Advance(float dt) {
    // Completes a stop made outside Advance. A false result means the owner is missing, disabled
    // or being destroyed, so nothing more is done.
    if (stopActionPending_ && !RunStopAction()) return;
    if (state_ != State::Playing) return;
    dt *= std::max(0.f, main.simulationSpeed);
    if (!(dt > 0)) return;  // a time scale of 0 freezes the system

    // Age and move.
    const Vector3 g = gravity();
    size_t kept = 0;
    // Compacts in place: kept never passes i, so survivors move down in order without overwriting
    // unread particles. Velocity is updated before position, so gravity already affects this
    // step's move.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    ++simulationStamp_;

    // Emit.
    if (emitting_) {
        const double d = main.duration > 0 ? main.duration : 1.0;
        const double start = elapsed_;
        double end = start + dt;
        // Cutting the step at the duration keeps a long frame from emitting past the end of a
        // one-shot system.
        if (!main.loop) end = std::min(end, d);
        if (emission.enabled) {
            FireBursts(start, end, freshCycle_);
            // The fraction carries over between steps: a rate of 10 at 0.016 s adds 0.16, so the
            // seventh step emits one particle and leaves 0.12.
            emitAccumulator_ += std::max(0.f, emission.rateOverTime.constant()) * (end - start);
            const double whole = std::floor(emitAccumulator_);
            emitAccumulator_ -= whole;
            // Limiting the count before the cast keeps it within the range of int.
            Emit(static_cast<int>(std::min(whole, 1e6)));
        }
        freshCycle_ = false;
        elapsed_ = end;
        if (!main.loop && elapsed_ >= d) emitting_ = false;
    }

    if (!emitting_ && particles_.empty()) {
        state_ = State::Stopped;
        stopActionPending_ = main.stopAction != ParticleSystemStopAction::None;
        // Stays last, because the action may disable or destroy the owner.
        if (stopActionPending_) RunStopAction();
    }
}

bool ParticleSystem::RunStopAction() {
    // Cleared before acting, so the action runs once. The return value tells Advance whether it
    // may continue.
    stopActionPending_ = false;
    GameObject* owner = gameObject();
    if (!owner) return false;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None:
            return true;
        case ParticleSystemStopAction::Disable:
            owner->SetActive(false);
            return false;
        case ParticleSystemStopAction::Destroy:
            Destroy(owner);
            return false;
    }
    return true;
}

const std::vector<ParticleRenderData>& ParticleSystem::particles() const {
    const Transform* t = transform();
    const uint64_t worldVersion = t ? t->worldVersion() : 0;
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    // Moving the transform makes only local particles stale, as world ones already hold final
    // positions. The returned reference is to a shared buffer that a later call may rewrite.
    if (renderStamp_ == simulationStamp_ && (!local || renderWorldVersion_ == worldVersion))
        return renderData_;
    renderStamp_ = simulationStamp_;
    renderWorldVersion_ = worldVersion;
    renderData_.clear();
    renderData_.reserve(particles_.size());
    const Vector3 origin = t ? t->position() : Vector3::zero();
    const Quaternion rotation = t ? t->rotation() : Quaternion::identity();
    for (const Particle& p : particles_) {
        // Age runs from 0 at birth to 1 at death: with 1 of 4 seconds left it is 0.75, and an end
        // size multiplier of 0 then leaves a quarter of the size.
        const float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1.f;
        float size = p.startSize;
        if (sizeOverLifetime.enabled) size *= Mathf::LerpUnclamped(1, sizeOverLifetime.endMultiplier, age);
        Color color = p.startColor;
        if (colorOverLifetime.enabled)
            color = color * Color::LerpUnclamped(Color::white(), colorOverLifetime.endMultiplier, age);
        renderData_.push_back({local ? origin + rotation * p.position : p.position, size, color,
                               p.remainingLifetime, p.startLifetime});
    }
    return renderData_;
}

}  // namespace engine
