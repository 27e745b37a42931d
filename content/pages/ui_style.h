#pragma once
// Shared looks and layout helpers of the game's screens (laid out for a 540 x 960 portrait screen): one type
// face (the default font), one panel shade, white text, the coin gold and one accent colour, 24-unit margins.
#include <string>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

inline const engine::Color kCoinGold{1.f, 0.84f, 0.25f, 1.f};
inline const engine::Color kPanelShade{0.05f, 0.07f, 0.12f, 0.55f};
inline const engine::Color kHudShade{0.05f, 0.07f, 0.12f, 0.78f};  // panels: text reads on light grounds too
inline const engine::Color kTextWhite{1.f, 1.f, 1.f, 1.f};
inline const engine::Color kAccent{1.f, 0.55f, 0.15f, 1.f};
inline constexpr float kMargin = 24;     // from the screen's edges
inline constexpr float kBarHeight = 52;  // the top row's counters and buttons

// Makes obj's RectTransform fill its parent.
void Stretch(engine::GameObject* obj);
// Places obj's rectangle: anchor and pivot at the same normalised point of the parent, then size and offset.
engine::RectTransform* Place(engine::GameObject* obj, engine::Vector2 anchor, engine::Vector2 size,
                             engine::Vector2 offset);
// A rounded panel in the HUD shade (or another colour) under parent.
engine::Image* AddPanel(engine::Transform* parent, const std::string& name, engine::Color color = kHudShade);
// A label filling parent, or placed by the caller; centred, white, not a raycast target.
engine::Text* AddLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                       int fontSize, engine::Color color = kTextWhite);
// A rounded button in colour with a centred caption, placed like Place.
engine::Button* AddTextButton(engine::Transform* parent, const std::string& name, const std::string& caption,
                              engine::Color color, engine::Vector2 anchor, engine::Vector2 size,
                              engine::Vector2 offset, int fontSize = 30);
// A coin counter anchored to the parent's top-right corner at offset (canvas units); returns its label.
engine::Text* AddCoinCounter(engine::Transform* parent, const std::string& name, engine::Vector2 offset);

}  // namespace content
