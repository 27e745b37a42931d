#pragma once
// Shared looks and layout helpers of the game's screens (laid out for a 540 x 960 portrait screen): one type
// face (the default font) in four sizes, one palette, 24-unit margins and 12-unit gaps.
#include <string>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

// The type sizes: every caption of every page is one of these four.
inline constexpr int kTextSmall = 20;   // tags, tabs, captions beside a value
inline constexpr int kTextBody = 26;    // hints, details, values in small boxes
inline constexpr int kTextButton = 32;  // buttons, counters, headings, dialog messages
inline constexpr int kTextTitle = 44;   // banners, amounts won, the play button

// The palette.
inline const engine::Color kTextWhite{1.f, 1.f, 1.f, 1.f};
inline const engine::Color kCoinGold{1.f, 0.84f, 0.25f, 1.f};
inline const engine::Color kAccent{1.f, 0.55f, 0.15f, 1.f};   // the main action and the chosen item
inline const engine::Color kGood{0.22f, 0.72f, 0.4f, 1.f};    // go on, yes, won, the player's health
inline const engine::Color kBad{0.88f, 0.3f, 0.28f, 1.f};     // retry, no, lost, the boss's health
inline const engine::Color kVideo{0.2f, 0.58f, 0.95f, 1.f};   // everything a video pays for
inline const engine::Color kGift{0.75f, 0.3f, 0.85f, 1.f};    // gift boxes
inline const engine::Color kNeutral{0.3f, 0.36f, 0.5f, 1.f};  // back, skip, close
inline const engine::Color kPanelShade{0.05f, 0.07f, 0.12f, 0.55f};
inline const engine::Color kHudShade{0.05f, 0.07f, 0.12f, 0.78f};  // panels: text reads on light grounds too
inline const engine::Color kBoxFace{0.1f, 0.13f, 0.22f, 1.f};      // dialogs and pop-ups
inline const engine::Color kPageFace{0.06f, 0.08f, 0.14f, 1.f};    // pages that cover the scene
inline const engine::Color kBarBack{0, 0, 0, 0.45f};               // under a filling bar
inline const engine::Color kDim{0.03f, 0.04f, 0.08f, 0.8f};        // over the page under a dialog

// The spacing.
inline constexpr float kMargin = 24;     // from the screen's edges
inline constexpr float kGap = 12;        // between neighbouring elements
inline constexpr float kBarHeight = 52;  // the top row's counters and buttons

// Makes obj's RectTransform fill its parent.
void Stretch(engine::GameObject* obj);
// Places obj's rectangle: anchor and pivot at the same normalised point of the parent, then size and offset.
engine::RectTransform* Place(engine::GameObject* obj, engine::Vector2 anchor, engine::Vector2 size,
                             engine::Vector2 offset);
// Sets obj's anchors and the offsets of its corners from them (a rectangle that grows with its parent).
engine::RectTransform* Span(engine::GameObject* obj, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 offsetMin, engine::Vector2 offsetMax);
// A rounded panel in the HUD shade (or another colour) under parent.
engine::Image* AddPanel(engine::Transform* parent, const std::string& name, engine::Color color = kHudShade);
// A label filling parent, or placed by the caller; centred, white, not a raycast target.
engine::Text* AddLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                       int fontSize, engine::Color color = kTextWhite);
// A rounded button in colour with a centred caption, placed like Place.
engine::Button* AddTextButton(engine::Transform* parent, const std::string& name, const std::string& caption,
                              engine::Color color, engine::Vector2 anchor, engine::Vector2 size,
                              engine::Vector2 offset, int fontSize = kTextButton);
// A coin counter anchored to the parent's top-right corner at offset (canvas units); returns its label.
engine::Text* AddCoinCounter(engine::Transform* parent, const std::string& name, engine::Vector2 offset);

}  // namespace content
