#pragma once
// The duel stage of a boss arena: the two giant robots facing each other, the gift box with its points,
// lid animation, burst and glow, the duel panel's pictures and the duel cameras' target.
#include "engine/core/core.h"

namespace game {
class LevelView;
}

namespace content::duel {

// Height the player's duel robot waits at until the boss-fight intro drops it onto the stage.
inline constexpr float kDuelRobotWaitHeight = 15;

// Fills bossArena (the arena's duel stage, built with its ground) and the duel fields of view.
void BuildDuelArena(engine::GameObject* bossArena, game::LevelView& view);

}  // namespace content::duel
