/*
 * Compares the bounds of two sprites as boxes or as circles. Each test reads the bounds afresh and
 * keeps no state, so results follow the sprites' current placement.
 */
#include "game/foundation/sprite_collider.h"

#include <cmath>

namespace game {

using engine::Bounds;
using engine::SpriteRenderer;

namespace {

// Distance on x and y only, so sprites at different depths can still meet.
float CentreDistance(const Bounds& a, const Bounds& b) {
    return std::hypot(a.center.x - b.center.x, a.center.y - b.center.y);
}

}  // namespace

bool SpriteCollider::IsCollided(const SpriteRenderer& sr1, const SpriteRenderer& sr2) {
    const Bounds a = sr1.bounds(), b = sr2.bounds();
    const engine::Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
           amax.z >= bmin.z;
}

// Not symmetric: a large sprite can contain a small one's centre while the reverse fails.
bool SpriteCollider::IsContains(const SpriteRenderer& sr1, const SpriteRenderer& sr2) {
    return sr1.bounds().Contains(sr2.bounds().center);
}

bool SpriteCollider::IsCircleOverlappedFully(const SpriteRenderer& spriteRenderer1,
                                             const SpriteRenderer& spriteRenderer2) {
    const Bounds a = spriteRenderer1.bounds(), b = spriteRenderer2.bounds();
    // Compares the difference of radii with the distance: widths 4 and 2 allow centres up to 1
    // apart. Equal widths pass only with coinciding centres.
    return std::fabs(a.size().x - b.size().x) * 0.5f >= CentreDistance(a, b);
}

bool SpriteCollider::IsCircleInCollision(const SpriteRenderer& spriteRenderer1,
                                         const SpriteRenderer& spriteRenderer2) {
    const Bounds a = spriteRenderer1.bounds(), b = spriteRenderer2.bounds();
    return (a.size().x + b.size().x) * 0.5f > CentreDistance(a, b);
}

bool SpriteCollider::IsBoxInCollision(const SpriteRenderer& spriteRenderer1,
                                      const SpriteRenderer& spriteRenderer2) {
    const Bounds a = spriteRenderer1.bounds(), b = spriteRenderer2.bounds();
    // Both sides are doubled to avoid halving the sizes. Widths 4 and 2 with centres 3 apart give
    // 6 < 6, so touching fails.
    return 2 * std::fabs(a.center.x - b.center.x) < a.size().x + b.size().x &&
           2 * std::fabs(a.center.y - b.center.y) < a.size().y + b.size().y;
}

}  // namespace game
