#pragma once
// Shared looks and layout helpers of the game's screens (laid out for a 540 x 960 portrait screen).
#include <string>

#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace content {

inline const engine::Color kCoinGold{1.f, 0.84f, 0.25f, 1.f};
inline const engine::Color kPanelShade{0.05f, 0.07f, 0.12f, 0.55f};

// Makes obj's RectTransform fill its parent.
void Stretch(engine::GameObject* obj);
// A coin counter anchored to the parent's top-right corner at offset (canvas units); returns its label.
engine::Text* AddCoinCounter(engine::Transform* parent, const std::string& name, engine::Vector2 offset);

}  // namespace content
