#pragma once
// The driver's decisions that need no scene: which of n choices, where to hold the stick, whether a
// target is in front, which opponent is nearest.
#include <random>
#include <vector>

#include "engine/math/math.h"

namespace app::autoplay {

// An index in [0, count) drawn from the driver's own generator (the game's stream is left alone); -1 for
// no choices.
int PickIndex(std::mt19937& rng, int count);

// The stick deflection (length 1) that walks a robot at `from` towards `to`: the game reads the stick's
// right as world +x and its up as world +z. Zero when the two stand on the same ground point.
engine::Vector2 SteerTowards(const engine::Vector3& from, const engine::Vector3& to);

// Degrees between a robot's ground facing and the ground direction to target (0 to 180); 0 when the
// target stands on the robot's ground point.
float AngleToTarget(const engine::Vector3& position, const engine::Vector3& forward,
                    const engine::Vector3& target);

// Index of the point nearest to `from` on the ground, or -1 for none.
int Nearest(const engine::Vector3& from, const std::vector<engine::Vector3>& points);

}  // namespace app::autoplay
