#pragma once
// The big robot of every arena: a frame that always shows and four skin sets (legs, torso, arms, head)
// that the level ends reveal one stage at a time, with the effect locators that fly onto each set.
#include "content/level_table.h"
#include "engine/core/core.h"

namespace game {
class BossAssembleHandler;
}

namespace content {

// Skin sets of the big robot, in the order the stages reveal them.
constexpr int kBigRobotSkinSets = 4;

// The skin set level `index` reveals: the levels after the tutorial or the last boss level count 0, 1, ...
// up to the next boss level (clamped to the last set).
int BigRobotStage(const LevelTable& table, int index);
// Builds the big robot under parent (hidden until the level's end) revealing set `stage`.
game::BossAssembleHandler* BuildBigRobot(engine::GameObject* parent, int stage);

}  // namespace content
