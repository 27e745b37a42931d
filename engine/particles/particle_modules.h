#pragma once
// The settings of a ParticleSystem, grouped as modules: main, emission, shape and two over-lifetime fades.
// Plain data; values are read when particles are emitted and simulated.
#include <vector>

#include "engine/math/math.h"

namespace engine {

// A constant, or a value drawn uniformly between two constants for every particle.
struct MinMaxCurve {
    float constantMin = 0;
    float constantMax = 0;
    bool random = false;  // false: constantMax is the value

    MinMaxCurve() = default;
    MinMaxCurve(float constant)
        : constantMin(constant), constantMax(constant) {}  // NOLINT: implicit on purpose
    MinMaxCurve(float min, float max) : constantMin(min), constantMax(max), random(true) {}

    float constant() const { return constantMax; }
    // t in [0, 1] picks between the two constants.
    float Evaluate(float t) const {
        return random ? Mathf::LerpUnclamped(constantMin, constantMax, t) : constantMax;
    }
};

// A colour, or a colour drawn between two colours for every particle.
struct MinMaxGradient {
    Color colorMin = Color::white();
    Color colorMax = Color::white();
    bool random = false;  // false: colorMax is the colour

    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : colorMin(c), colorMax(c) {}  // NOLINT: implicit on purpose
    MinMaxGradient(const Color& a, const Color& b) : colorMin(a), colorMax(b), random(true) {}

    const Color& color() const { return colorMax; }
    Color Evaluate(float t) const { return random ? Color::LerpUnclamped(colorMin, colorMax, t) : colorMax; }
};

enum class ParticleSystemSimulationSpace { Local, World };
// What happens once a stopped system has no particles left.
enum class ParticleSystemStopAction { None, Disable, Destroy };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle };

struct ParticleSystemMainModule {
    float duration = 5;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;        // plays whenever the object becomes active
    MinMaxCurve startLifetime = 5;  // seconds
    MinMaxCurve startSpeed = 5;     // metres per second along the shape's direction
    MinMaxCurve startSize = 1;      // metres (billboard edge)
    MinMaxGradient startColor = Color::white();
    float gravityModifier = 0;  // multiple of 9.81 m/s² downwards
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

struct ParticleSystemBurst {
    float time = 0;  // seconds into the cycle
    int count = 1;
    int cycles = 1;                // how many times the burst repeats within a cycle
    float repeatInterval = 0.01f;  // seconds between repeats
};

struct ParticleSystemEmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10;  // particles per second (the constant is used)
    std::vector<ParticleSystemBurst> bursts;
};

// Shapes emit along the transform's +z (cone, box, circle) or outwards (sphere, hemisphere).
struct ParticleSystemShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;        // sphere, hemisphere, cone base and circle
    float angle = 25;        // cone half-angle in degrees
    Vector3 scale{1, 1, 1};  // box size
};

// Scales size or colour linearly from 1 at birth to the end value at death.
struct ParticleSystemSizeOverLifetimeModule {
    bool enabled = false;
    float endMultiplier = 0;
};
struct ParticleSystemColorOverLifetimeModule {
    bool enabled = false;
    Color endMultiplier{1, 1, 1, 0};  // default fades alpha out
};

}  // namespace engine
