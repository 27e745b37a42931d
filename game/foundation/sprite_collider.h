#pragma once
// Overlap tests on the world boxes of two sprite renderers (width and height on x and y; z ignored by the
// circle and box tests).
#include "engine/render_state/sprite_renderer.h"

namespace game {

class SpriteCollider {
public:
    // The boxes overlap on all three axes, touching included.
    static bool IsCollided(const engine::SpriteRenderer& sr1, const engine::SpriteRenderer& sr2);
    // The first box contains the second's centre, faces included.
    static bool IsContains(const engine::SpriteRenderer& sr1, const engine::SpriteRenderer& sr2);
    // One sprite's circle (diameter = its width) lies inside the other's.
    static bool IsCircleOverlappedFully(const engine::SpriteRenderer& spriteRenderer1,
                                        const engine::SpriteRenderer& spriteRenderer2);
    // The two circles (diameter = width) overlap, touching excluded.
    static bool IsCircleInCollision(const engine::SpriteRenderer& spriteRenderer1,
                                    const engine::SpriteRenderer& spriteRenderer2);
    // The two boxes overlap on x and y, touching excluded.
    static bool IsBoxInCollision(const engine::SpriteRenderer& spriteRenderer1,
                                 const engine::SpriteRenderer& spriteRenderer2);
};

}  // namespace game
