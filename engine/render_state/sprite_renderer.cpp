/*
 * Lists the sprite renderer for drawing while enabled, and derives its local quad from the
 * sprite's pixel rect, scale and pivot.
 */
#include "engine/render_state/sprite_renderer.h"

#include "engine/render_state/render_registry.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
    RenderRegistry::Remove(this);
}

Vector2 SpriteRenderer::size() const {
    if (!sprite) return Vector2(0, 0);
    // A zero or negative scale falls back to 100, which also avoids dividing by zero.
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
    return Vector2(sprite->rect.width / ppu, sprite->rect.height / ppu);
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return Bounds();
    // A 200 x 100 rect at 100 pixels per unit is 2 x 1; pivot (0, 0) puts its centre at (1, 0.5).
    const Vector2 s = size();
    // The pivot sits at the local origin.
    const Vector3 center((0.5f - sprite->pivot.x) * s.x, (0.5f - sprite->pivot.y) * s.y, 0);
    return Bounds(center, Vector3(s.x, s.y, 0));
}

void SpriteRenderer::OnEnable() {
    RenderRegistry::Add(this);
}

void SpriteRenderer::OnDisable() {
    RenderRegistry::Remove(this);
}

void SpriteRenderer::OnDestroy() {
    RenderRegistry::Remove(this);
}

}  // namespace engine
