#pragma once
// Draws a sprite as a quad in this object's xy plane, sized by the sprite's rect and pixels per unit and
// placed by its pivot, tinted by colour. Sorted by sortingOrder among sprites (higher on top).
#include "engine/render_state/renderer.h"
#include "engine/render_state/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() = default;
    ~SpriteRenderer() override;

    SpritePtr sprite;  // null draws nothing
    Color color = Color::white();
    bool flipX = false;  // mirror the image (not the bounds) left to right
    bool flipY = false;

    // The sprite's quad in local units (an empty box at the origin without a sprite).
    Bounds localBounds() const override;
    // Size of the quad in local units.
    Vector2 size() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
