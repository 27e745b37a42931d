#pragma once
// The duel panel's pictures: the player's big robot and the boss, each a head seen from the front.
#include "engine/render_state/sprite.h"

namespace content::duel {

engine::SpritePtr BigPlayerPicture();
engine::SpritePtr BigBossPicture();

}  // namespace content::duel
