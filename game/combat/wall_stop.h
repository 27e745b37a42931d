#pragma once
// Moves that set a robot's position outright (a knock-back, the drift of a hit push) bypass the physics
// contacts that keep a walking robot inside the arena, so they ask here how far the robot may go.
#include "engine/math/math.h"

namespace game {

// Layer of the arena's walls and other scenery that stops robots and projectiles.
inline constexpr int kWallLayer = 10;
// Half the footprint diagonal of a robot of scale 1, kept clear of a wall after a set move.
inline constexpr float kRobotWallClearance = 0.6f;

// Where a robot at from, reaching clearance from its centre, ends when it moves in a straight line toward
// to: to itself, or the last point along the ground-plane part of the way that keeps clearance from the
// first wall met. The height of to is kept.
engine::Vector3 StopAtWalls(const engine::Vector3& from, const engine::Vector3& to, float clearance);

}  // namespace game
