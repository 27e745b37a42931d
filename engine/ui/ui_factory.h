#pragma once
// Helpers that build UI objects the usual way: an object with a RectTransform, a canvas with its scaler and
// raycaster, and the common elements under a parent.
#include <string>

#include "engine/render_state/sprite.h"
#include "engine/ui/canvas.h"

namespace engine {

class Button;
class GameObject;
class Image;
class Text;
class Transform;

class UIFactory {
public:
    // An object with a RectTransform under parent (null = scene root).
    static GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // A canvas object with a CanvasScaler (scale with screen size, reference 540 x 960) and a
    // GraphicRaycaster.
    static Canvas* CreateCanvas(std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                                Transform* parent = nullptr);
    static Image* CreateImage(std::string name, Transform* parent, SpritePtr sprite = nullptr);
    static Text* CreateText(std::string name, Transform* parent, std::string text = {});
    // An image with a button on it.
    static Button* CreateButton(std::string name, Transform* parent, SpritePtr sprite = nullptr);
};

}  // namespace engine
