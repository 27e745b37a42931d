#pragma once
// One entry of the level list.
#include "engine/core/core.h"
#include "engine/render_state/sprite.h"

namespace game {

struct Level {
    engine::Ref<engine::GameObject> levelTemplate;  // the arena: a template whose root carries a LevelView
    int numberOfOpponent = 0;                       // opponent robots to spawn
    engine::SpritePtr levelImage;                   // arena picture of the menu's progression strip
    engine::Color levelGeneralColor;                // read by nothing
    int LevelDiffeculty = 0;                        // difficulty in percent, 0 to 100
};

}  // namespace game
