#pragma once
// The game's one scene, built in code: the registry first, then the controllers, economy and screens.
#include "content/game_data.h"

namespace content {

// Builds the scene's objects (called by the scene manager at every load of scene 0).
void BuildGameScene(const GameData& data);

}  // namespace content
