#pragma once
// Procedural sprites of the pages: a rounded panel (nine-sliced), a disc, a ring, and small white icons to
// be tinted (gear, speaker on and off, cart, play, hand, heart), the two arena pictures of the progression
// strip and the part outlines of the gift box. Each is drawn once per process and shared.
#include "engine/render_state/sprite.h"
#include "game/combat/part.h"

namespace content {

engine::SpritePtr RoundedPanelSprite();  // sliced: set Image::type to Sliced
engine::SpritePtr DiscSprite();
engine::SpritePtr RingSprite();
engine::SpritePtr PadlockIcon();  // a white padlock, for items not owned
engine::SpritePtr GearIcon();
engine::SpritePtr SoundOnIcon();
engine::SpritePtr SoundOffIcon();
engine::SpritePtr CartIcon();
engine::SpritePtr PlayIcon();
engine::SpritePtr LikeIcon();
// The off-screen robot marker: an arrow pointing left (turned toward the robot by its marker).
engine::SpritePtr MarkerArrowIcon();
// A round arena or a rectangular one seen from above.
engine::SpritePtr ArenaImage(bool isCircle);
// The outline of a robot part of one kind (torso, hands, legs, helmet or weapon), for the gift box.
engine::SpritePtr PartPicture(game::Part::PartType type);

}  // namespace content
