#pragma once
// Helpers that build UI objects the usual way: an object with a RectTransform, a canvas with its scaler and
// raycaster, and the common elements under a parent.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render_state/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Button;
class Text;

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
    // A stick of type T (Joystick or a game subclass) on a transparent touch area of `diameter`, with a
    // "Background" image of that diameter and a "Handle" image half as wide inside it.
    template <typename T = Joystick>
    static T* CreateJoystick(std::string name, Transform* parent, float diameter,
                             SpritePtr backgroundSprite = nullptr, SpritePtr handleSprite = nullptr) {
        Image* area = CreateImage(std::move(name), parent);
        area->color = Color(1, 1, 1, 0);
        static_cast<RectTransform*>(area->transform())->SetSizeDelta({diameter, diameter});
        Image* back = CreateImage("Background", area->transform(), std::move(backgroundSprite));
        auto* backRect = static_cast<RectTransform*>(back->transform());
        backRect->SetSizeDelta({diameter, diameter});
        Image* knob = CreateImage("Handle", back->transform(), std::move(handleSprite));
        auto* knobRect = static_cast<RectTransform*>(knob->transform());
        knobRect->SetSizeDelta({diameter * 0.5f, diameter * 0.5f});
        T* stick = area->gameObject()->template AddComponent<T>();
        stick->background = backRect;
        stick->handle = knobRect;
        return stick;
    }
};

}  // namespace engine
