#pragma once
// Procedural sprites of the pages: a rounded panel (nine-sliced), a disc, a ring, and small white icons to
// be tinted (gear, speaker on and off, cart, play, heart), and the two arena pictures of the progression
// strip. Each is drawn once per process and shared.
#include "engine/render_state/sprite.h"

namespace content {

engine::SpritePtr RoundedPanelSprite();  // sliced: set Image::type to Sliced
engine::SpritePtr DiscSprite();
engine::SpritePtr RingSprite();
engine::SpritePtr GearIcon();
engine::SpritePtr SoundOnIcon();
engine::SpritePtr SoundOffIcon();
engine::SpritePtr CartIcon();
engine::SpritePtr PlayIcon();
engine::SpritePtr LikeIcon();
// A round arena or a rectangular one seen from above.
engine::SpritePtr ArenaImage(bool isCircle);

}  // namespace content
