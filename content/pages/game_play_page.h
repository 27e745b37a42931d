#pragma once
// The fight page: the rank counter top left (the coin counter keeps the top right), the boost meter under
// the top row with its button bottom right, the on-screen stick at the bottom centre, the steering and tap
// hints above the stick, and the boss-duel panel with both health bars and pictures.
#include "engine/core/core.h"

namespace content {

// Builds the page under root (a stretched RectTransform) with its UIGamePlay.
void BuildGamePlayPage(engine::GameObject* root);

}  // namespace content
