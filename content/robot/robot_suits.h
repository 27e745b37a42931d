#pragma once
// The suit sets of the robot: six looks, each a part object per body slot (torso, hands, legs, helmet).
#include <vector>

#include "content/robot/robot_rig.h"
#include "game/combat/robot_generational_parts.h"

namespace content::robot {

// Suit sets every generation model carries.
inline constexpr int kSuitSetCount = 6;

// Builds the suit sets on a generation's rig, all hidden, in set order.
std::vector<game::SuitPart> BuildSuitSets(const RigBones& rig);

}  // namespace content::robot
