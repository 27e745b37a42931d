#pragma once
// One seeded stream for the whole game, so a seed replays a run.
#include <cstdint>
#include <random>

#include "engine/math/math.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Integer in [a, b); returns a when the range is empty.
    static int Range(int a, int b);
    // Float in [a, b], both ends included.
    static float Range(float a, float b);
    // In [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static std::mt19937& engine();
};

}  // namespace engine
