/*
 * Small calculations on the ground plane, plus a random pick. Positions are flattened to x and z
 * first, so height has no effect on a direction, an angle or a distance.
 */
#include "app/autoplay/point_choice.h"

#include <algorithm>
#include <cmath>

namespace app::autoplay {
namespace {

engine::Vector2 Ground(const engine::Vector3& v) {
    return {v.x, v.z};
}

float Length(engine::Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

constexpr float kTiny = 1e-5f;

}  // namespace

int PickIndex(std::mt19937& rng, int count) {
    if (count <= 0) return -1;
    // The distribution includes both ends, hence count - 1.
    return std::uniform_int_distribution<int>(0, count - 1)(rng);
}

// From (0, 0) to (3, 4) on the ground the length is 5 and the result is (0.6, 0.8).
engine::Vector2 SteerTowards(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector2 d = Ground(to) - Ground(from);
    const float length = Length(d);
    if (length < kTiny) return {0, 0};
    return {d.x / length, d.y / length};
}

float AngleToTarget(const engine::Vector3& position, const engine::Vector3& forward,
                    const engine::Vector3& target) {
    const engine::Vector2 to = Ground(target) - Ground(position);
    const engine::Vector2 facing = Ground(forward);
    const float lengths = Length(to) * Length(facing);
    if (lengths < kTiny) return 0;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp((to.x * facing.x + to.y * facing.y) / lengths, -1.f, 1.f);
    return std::acos(cosine) * 57.2957795f;
}

int Nearest(const engine::Vector3& from, const std::vector<engine::Vector3>& points) {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const float distance = Length(Ground(points[i]) - Ground(from));
        // The strict comparison keeps the earlier index on a tie.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace app::autoplay
