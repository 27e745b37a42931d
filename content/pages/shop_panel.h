#pragma once
// The parts shop panel of the scene: its own canvas over the menu page (under the coin label and the
// dialogs), five tabs, a preview window for the selected item's model, three rows of three cards, page
// dots and buttons and the unlock button, laid out for 540 x 960. The item models stand in front of the
// main camera, inside the preview window.
#include "content/shop_table.h"
#include "engine/camera/camera.h"

namespace content {

inline constexpr int kShopOrder = 15;  // over the pages, under the coin label

// Builds the panel with the rows of `table`; `camera` carries the item models (none without one).
void BuildShopPanel(const ShopTable& table, engine::Camera* camera);

}  // namespace content
