#pragma once
// The geometry a collider describes, in its object's local space, and what it becomes in the world once the
// transform's scale is applied.
#include <memory>

#include "engine/math/math.h"

class btCollisionShape;

namespace engine {

class Transform;

namespace physics_detail {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;         // local offset
    Vector3 size{1, 1, 1};  // box edge lengths
    float radius = 0.5f;    // sphere, capsule and cylinder
    float height = 2.f;     // capsule (caps included) and cylinder
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z (a cylinder stands on y)

    bool operator==(const ColliderShape& o) const {
        return kind == o.kind && center == o.center && size == o.size && radius == o.radius &&
               height == o.height && direction == o.direction;
    }
    bool operator!=(const ColliderShape& o) const { return !(*this == o); }
};

// The shape with scale applied: world-sized dimensions about the shape's own centre.
struct ScaledShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 halfExtents;    // box; cylinder: (radius, half height, radius)
    float radius = 0;       // sphere and capsule
    float halfSegment = 0;  // capsule: half the distance between the cap centres
    int direction = 1;
};

// Applies scale (absolute values; tiny sizes are clamped so that Bullet never sees a degenerate shape).
ScaledShape ScaleShape(const ColliderShape& shape, const Vector3& scale);
// Centre of the shape in the world for a transform.
Vector3 ShapeWorldCenter(const ColliderShape& shape, const Transform& transform);
// World-space axis-aligned bounds of the shape placed by the transform.
Bounds ShapeWorldBounds(const ColliderShape& shape, const Transform& transform);
// The Bullet shape for a scaled shape.
std::unique_ptr<btCollisionShape> BuildBulletShape(const ScaledShape& shape);
// Volume of the scaled shape (for the centre of mass of a body made of several colliders).
float ShapeVolume(const ScaledShape& shape);

}  // namespace physics_detail
}  // namespace engine
