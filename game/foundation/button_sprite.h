#pragma once
// A button made of a sprite standing in the world: a press and release on its box collider, seen along the
// object's forward direction from the pointer, raises onClick; the sprite eases to hoverColor while held.
#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/render_state/sprite_renderer.h"
#include "engine/ui/ui_event.h"

namespace game {

class ButtonSprite : public engine::Behaviour {
    ENGINE_COMPONENT(ButtonSprite)
public:
    engine::Ref<engine::SpriteRenderer> targetGraphic;  // the sprite that shows the state
    engine::Ref<engine::BoxCollider> boxCollider;       // what the pointer must hit
    engine::Color normalColor = engine::Color::white();
    engine::Color hoverColor = engine::Color::white();
    float fadeDuration = 0.1f;        // seconds the colour takes to settle
    engine::UIEvent<> onClick;        // raised on a click
    engine::Ref<engine::Camera> cam;  // the main camera, taken before the first frame
    bool isHovered = false;           // pressed on the button and not yet released or left

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // The collider under the pointer, or null.
    engine::Collider* HitUnderPointer() const;
};

}  // namespace game
