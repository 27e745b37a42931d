/*
 * Builds each element by stacking components on one new object. Every Create call here goes
 * through CreateObject, so the RectTransform exists before a canvas or graphic is added, and
 * CreateButton starts from CreateImage. Callers get a raw pointer to the new component or object.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

GameObject* UIFactory::CreateObject(std::string name, Transform* parent) {
    return GameObject::CreateWith(std::move(name), std::make_unique<RectTransform>(), parent);
}

Canvas* UIFactory::CreateCanvas(std::string name, RenderMode mode, Transform* parent) {
    GameObject* go = CreateObject(std::move(name), parent);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = mode;
    if (mode != RenderMode::WorldSpace) go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    // Runs once the mode and scaler are in place, so the root rectangle is worked out now and not
    // only at the next UISystem::UpdateCanvases pass.
    canvas->UpdateRootRect();
    return canvas;
}

Image* UIFactory::CreateImage(std::string name, Transform* parent, SpritePtr sprite) {
    auto* image = CreateObject(std::move(name), parent)->AddComponent<Image>();
    image->sprite = std::move(sprite);
    return image;
}

Text* UIFactory::CreateText(std::string name, Transform* parent, std::string text) {
    auto* t = CreateObject(std::move(name), parent)->AddComponent<Text>();
    t->text = std::move(text);
    return t;
}

Button* UIFactory::CreateButton(std::string name, Transform* parent, SpritePtr sprite) {
    Image* image = CreateImage(std::move(name), parent, std::move(sprite));
    auto* button = image->gameObject()->AddComponent<Button>();
    // The button and its target graphic share one object.
    button->targetGraphic = image;
    return button;
}

}  // namespace engine
