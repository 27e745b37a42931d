#pragma once
// The four pages of the game as templates (menu, fight, game over, purchase), and the menu page placed in
// the scene. Names are unique: the page manager and the Back key know pages by name.
#include <string>

#include "engine/core/core.h"

namespace content {

inline const std::string kMenuPage = "UIMenu";
inline const std::string kGamePlayPage = "UIGamePlay";
inline const std::string kGameOverPage = "UIGameOver";
inline const std::string kPurchasePage = "UIPurchase";

// The page template of that name, built on first use (a UI root, so it is made here, not by a builder).
engine::GameObject* PageTemplate(const std::string& name);
// Builds a page's contents under root (a RectTransform, stretched here): for templates and the placed menu.
void BuildPage(engine::GameObject* root, const std::string& name);

}  // namespace content
