#include "content/pages/ui_style.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace content {

void Stretch(engine::GameObject* obj) {
    auto* rect = dynamic_cast<engine::RectTransform*>(obj->transform());
    if (!rect) {
        engine::Debug::LogErrorf("Content: '{}' has no RectTransform to stretch", obj->name);
        return;
    }
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

engine::Text* AddCoinCounter(engine::Transform* parent, const std::string& name, engine::Vector2 offset) {
    engine::Image* panel = engine::UIFactory::CreateImage(name, parent);
    panel->color = kPanelShade;
    panel->raycastTarget = false;
    auto* rect = static_cast<engine::RectTransform*>(panel->transform());
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetPivot({1, 1});
    rect->SetSizeDelta({150, 52});
    rect->SetAnchoredPosition(offset);

    engine::Text* label = engine::UIFactory::CreateText(name + "Label", panel->transform(), "0");
    Stretch(label->gameObject());
    label->fontSize = 30;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = kCoinGold;
    label->raycastTarget = false;
    return label;
}

}  // namespace content
