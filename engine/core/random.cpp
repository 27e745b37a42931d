/*
 * Draws everything from one shared engine, so results depend on the seed and on the order of
 * calls. The circle and sphere samplers draw from the enclosing square or cube and retry until a
 * point falls inside.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
// The fixed seed makes runs that never call InitState start with the same sequence.
std::mt19937 gEngine(12345u);
}

std::mt19937& Random::engine() {
    return gEngine;
}
void Random::InitState(uint32_t seed) {
    gEngine.seed(seed);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes its upper bound, hence b - 1: Range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(a, b - 1)(gEngine);
}

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // Include b: draw from a closed interval by scaling a [0,1] value.
    return a + (b - a) * value();
}

float Random::value() {
    return static_cast<float>(gEngine() - gEngine.min()) / static_cast<float>(gEngine.max() - gEngine.min());
}

// The ball fills about 52% of the cube, so around two tries are needed on average.
Vector3 Random::insideUnitSphere() {
    while (true) {
        Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    while (true) {
        Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    while (true) {
        Vector3 p = insideUnitSphere();
        // Points within 0.01 of the centre are redrawn, as normalizing a near-zero vector gives a
        // poor direction or none.
        if (p.sqrMagnitude() > 1e-4f) return p.normalized();
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f));
}

}  // namespace engine
