/*
 * Shortens a straight move so that it ends clear of the first wall, using one ray along the ground
 * plane.
 */
#include "game/combat/wall_stop.h"

#include <algorithm>

#include "engine/physics/physics.h"

namespace game {

namespace {
// The ray runs at the walls' mid height above the robot's feet.
constexpr float kRayHeight = 0.75f;
}  // namespace

engine::Vector3 StopAtWalls(const engine::Vector3& from, const engine::Vector3& to, float clearance) {
    engine::Vector3 way = to - from;
    way.y = 0;
    const float length = way.magnitude();
    // Too short a way has no usable direction, and dividing by its length would break the result.
    if (length < 1e-6f) return to;
    const engine::Vector3 dir = way / length;
    engine::RaycastHit hit;
    const engine::Vector3 origin(from.x, from.y + kRayHeight, from.z);
    if (!engine::Physics::Raycast(origin, dir, hit, length + clearance, 1 << kWallLayer,
                                  engine::QueryTriggerInteraction::Ignore))
        return to;
    // Moving 3 with clearance 0.6 casts 3.6: a wall at 2 allows 1.4, one at 0.4 allows 0.
    const float travel = std::max(0.f, hit.distance - clearance);
    const engine::Vector3 end = from + dir * travel;
    return {end.x, to.y, end.z};
}

}  // namespace game
