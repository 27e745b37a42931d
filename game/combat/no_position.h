#pragma once
// Hits without a position (reach weapons, the hook finisher) carry (-1, -1, -1).
#include "engine/math/math.h"

namespace game {

inline constexpr engine::Vector3 kNoPosition{-1, -1, -1};

// True for the no-position marker (squared distance below 1e-10).
inline bool IsNoPosition(const engine::Vector3& p) {
    return (p - kNoPosition).sqrMagnitude() < 1e-10f;
}

}  // namespace game
