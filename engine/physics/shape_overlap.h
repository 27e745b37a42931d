#pragma once
// A yes/no overlap test of two convex shapes, cheaper than a contact query: it never computes how deep
// they are, so deep overlaps cost no more than shallow ones.
#include <LinearMath/btTransform.h>

class btConvexShape;

namespace engine::physics_detail {

// True when the shapes share interior points (touching is not overlapping).
bool ShapesOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                   const btTransform& poseB);

}  // namespace engine::physics_detail
