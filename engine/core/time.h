#pragma once
// Frame and physics time. Written by the engine's tick; read everywhere.
#include <cstdint>

namespace engine {

struct Time {
    static inline float deltaTime = 0;  // scaled; the physics step inside physics callbacks
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;  // settable; read at every physics step
    static inline float timeScale = 1;           // settable; 0 freezes scaled waits, tweens and physics
    static inline float time = 0;                // scaled seconds since start (physics time inside steps)
    static inline float unscaledTime = 0;
    static inline float fixedTime = 0;
    static inline float maximumDeltaTime = 1.f / 3.f;
    static inline uint64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;
    // Full-precision clocks that waits compare against (timeAsDouble is physics time inside steps too).
    static inline double timeAsDouble = 0;
    static inline double unscaledTimeAsDouble = 0;
    static inline double fixedTimeAsDouble = 0;

    static void Reset();
};

}  // namespace engine
