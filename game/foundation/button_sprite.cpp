/*
 * Each frame the collider hit by a ray from the pointer is compared with boxCollider, and the
 * outcome drives isHovered, onClick and the sprite's colour in that order.
 */
#include "game/foundation/button_sprite.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace game {

void ButtonSprite::OnStart() {
    cam = engine::Camera::main();
}

engine::Collider* ButtonSprite::HitUnderPointer() const {
    if (!cam) return nullptr;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const engine::Vector3 origin = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, transform()->forward(), hit, 100)) return nullptr;
    return hit.collider;
}

void ButtonSprite::OnUpdate() {
    engine::Collider* hit = HitUnderPointer();
    const bool onButton = hit && boxCollider && hit == boxCollider.get();
    if (engine::Input::GetMouseButtonDown(0) && onButton) isHovered = true;
    if (engine::Input::GetMouseButtonUp(0) && onButton) {
        isHovered = false;
        onClick.Invoke();
    }
    // Taken before the clearing below, so the frame in which the pointer leaves still eases
    // towards hoverColor.
    const bool held = isHovered;
    // Left while held, or let go elsewhere: no click.
    if (isHovered && !onButton) isHovered = false;

    if (!targetGraphic) return;
    // Share of the remaining gap closed this frame: 0.02 s with a fadeDuration of 0.1 gives 0.2,
    // and a fadeDuration of 0 jumps at once.
    const float share = fadeDuration > 0 ? engine::Time::deltaTime / fadeDuration : 1.f;
    targetGraphic->color = engine::Color::Lerp(targetGraphic->color, held ? hoverColor : normalColor,
                                               engine::Mathf::Clamp01(share));
}

}  // namespace game
