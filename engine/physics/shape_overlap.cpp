#include "engine/physics/shape_overlap.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine::physics_detail {

bool ShapesOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                   const btTransform& poseB) {
    // GJK on the shapes without their margins (a sphere is its centre, a capsule its segment, a box its box
    // shrunk by the margin), then the margins decide.
    const btScalar margins = a.getMargin() + b.getMargin();
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result)) return result.distance < margins;
    if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return margins > 0;  // GJK gives up when the cores just touch: the margins then overlap
}

}  // namespace engine::physics_detail
