#pragma once
// The gift-box panel's template: a full-screen panel where a little delivery car brings a wrapped box,
// which opens on a tap (its lid flies off in the "triggerToOpen" clip) before a burst of sparks.
#include "engine/core/core.h"

namespace game {
class UICharacterGift;
}

namespace content {

inline constexpr const char* kCharacterGiftPanel = "CharacterGiftPanel";

// The panel's template (built once per process). A page that offers the gift puts a copy under itself and
// switches it on to show it.
engine::GameObject* CharacterGiftPanelTemplate();
// Builds the panel under root (a RectTransform, stretched here), switched on; hiding it is the host's.
game::UICharacterGift* BuildCharacterGiftPanel(engine::GameObject* root);

}  // namespace content
