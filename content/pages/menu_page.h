#pragma once
// The menu page: the top row (settings button with its panel, level number, the coin counter's place), the
// progression strip, the stat counters, the shop button, the hidden play button and the tutorial's drag
// hint, leaving the middle and the lower half of the screen to the assembly robot and its part slots.
#include "engine/core/core.h"

namespace content {

// Builds the page under root (a stretched RectTransform) with its UIMenu and animator.
void BuildMenuPage(engine::GameObject* root);

}  // namespace content
