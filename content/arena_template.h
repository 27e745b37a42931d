#pragma once
// Arena templates: one per level, a LevelView on the root describing the ground, spawn points and walls.
#include <string>

#include "content/level_table.h"
#include "engine/core/core.h"
#include "game/combat/wall_stop.h"

namespace content {

// Layer of scenery that stops projectiles and robots.
constexpr int kBlockingLayer = game::kWallLayer;
// Scenery a missile blows up on: the ground.
constexpr int kMissileImpactLayer = 17;

// The template name of level `index`'s arena ("Arena_00" is the tutorial's).
std::string ArenaTemplateName(int index);
// Length of one wall segment of a round arena: neighbours meet at the outer face, leaving no slit.
float DiscWallSegmentLength(float radius);
// The player's clamp radius: a disc's own radius; on a rectangle at least the distance of its farthest
// corner from the world origin, so the clamp never keeps the robot off ground where things are placed.
float ArenaClampRadius(const ArenaEntry& arena);
// Builds the arena of `level` under the template root; its big robot reveals skin set `bigRobotStage`.
void BuildArenaTemplate(engine::GameObject* root, const LevelEntry& level, int bigRobotStage = 0);

}  // namespace content
