#pragma once
// The coin video offer: a box over a dimmed page asking to watch a video for 50 coins, with the watch
// button inside an 8 s countdown ring and a "NO THANKS" skip button that comes once most of it has run.
#include "engine/core/core.h"

namespace game {
class UIVideoOffer;
}

namespace content {

// Builds the offer under root (a RectTransform, stretched here); the host binds its events and shows it.
game::UIVideoOffer* BuildVideoOfferPanel(engine::GameObject* root);

}  // namespace content
