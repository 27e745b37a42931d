#pragma once
// The purchase page: a backdrop, the characters carousel and the sticks carousel (items named by their
// ids, each with its look, its lock overlay and its button), the page's coin counter in a shaking root, the
// back button and the free-coins button with its video offer.
#include "engine/core/core.h"

namespace content {

// Builds the page under root (a stretched RectTransform) with its UIPurchase.
void BuildPurchasePage(engine::GameObject* root);

}  // namespace content
