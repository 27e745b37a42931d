#pragma once
// The game-over page: the win or loss banner at the top (confetti about the win), the gift-box bar under
// it, the coin-collect panel in the middle (the "+n" coins with the 3x-bonus video button under them, the
// countdown ring and continue), the row of offer boxes (coin video, free gift, unlock, like) and the retry
// button at the bottom, over a dimmed view of the arena; the gift-box panel the unlock box opens covers it.
#include "engine/core/core.h"

namespace content {

// Builds the page under root (a stretched RectTransform) with its UIGameOver.
void BuildGameOverPage(engine::GameObject* root);

}  // namespace content
