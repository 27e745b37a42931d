/*
 * Sets RectTransform layouts and builds the panels, labels, buttons and counters that stand on
 * them. Stretch, Place and Span each set anchors, pivot and extent together, so the last one
 * called on an object decides its layout. The widget builders create through UIFactory and then
 * restyle: a label comes out stretched, a button placed, and a panel unplaced until its caller
 * does so. Panels and labels give up raycasts, which leaves a button's own image to take the
 * press.
 */
#include "content/pages/ui_style.h"

#include "content/pages/ui_sprites.h"
#include "engine/ui/ui_factory.h"

namespace content {

void Stretch(engine::GameObject* obj) {
    auto* rect = dynamic_cast<engine::RectTransform*>(obj->transform());
    if (!rect) {
        engine::Debug::LogErrorf("Content: '{}' has no RectTransform to stretch", obj->name);
        return;
    }
    // Anchors on opposite corners with zero offsets give exactly the parent's rectangle, so obj
    // follows when the parent is resized.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

engine::RectTransform* Place(engine::GameObject* obj, engine::Vector2 anchor, engine::Vector2 size,
                             engine::Vector2 offset) {
    // Unchecked, unlike Stretch: obj must already have a RectTransform.
    auto* rect = static_cast<engine::RectTransform*>(obj->transform());
    rect->SetAnchors(anchor, anchor);
    // With the pivot on the anchor, offset is the gap between matching points: anchor {1, 1} with
    // offset {-24, -24} puts the top-right corner 24 units inside the parent's.
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

engine::RectTransform* Span(engine::GameObject* obj, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    auto* rect = static_cast<engine::RectTransform*>(obj->transform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return rect;
}

engine::Image* AddPanel(engine::Transform* parent, const std::string& name, engine::Color color) {
    engine::Image* panel = engine::UIFactory::CreateImage(name, parent, RoundedPanelSprite());
    panel->type = engine::Image::Type::Sliced;
    panel->color = color;
    panel->raycastTarget = false;
    return panel;
}

engine::Text* AddLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                       int fontSize, engine::Color color) {
    engine::Text* label = engine::UIFactory::CreateText(name, parent, text);
    // Only a default layout: a later Place replaces the anchors, pivot, size and position set
    // here.
    Stretch(label->gameObject());
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

engine::Button* AddTextButton(engine::Transform* parent, const std::string& name, const std::string& caption,
                              engine::Color color, engine::Vector2 anchor, engine::Vector2 size,
                              engine::Vector2 offset, int fontSize) {
    engine::Button* button = engine::UIFactory::CreateButton(name, parent, RoundedPanelSprite());
    auto* image = button->gameObject()->GetComponent<engine::Image>();
    image->type = engine::Image::Type::Sliced;
    image->color = color;
    Place(button->gameObject(), anchor, size, offset);
    AddLabel(button->transform(), "Label", caption, fontSize);
    return button;
}

engine::Text* AddCoinCounter(engine::Transform* parent, const std::string& name, engine::Vector2 offset) {
    engine::Image* panel = AddPanel(parent, name);
    // The pivot is the top-right corner too, so an inward offset has negative x and y.
    Place(panel->gameObject(), {1, 1}, {150, kBarHeight}, offset);
    return AddLabel(panel->transform(), name + "Label", "0", kTextButton, kCoinGold);
}

}  // namespace content
