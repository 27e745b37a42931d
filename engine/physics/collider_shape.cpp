/*
 * Turns a collider's local description into world-sized numbers, and those into bounds, a Bullet
 * shape or a volume. ScaleShape comes first: bounds, Bullet shape and volume are all worked out
 * from its ScaledShape, so they share the same clamping and the same choice of radius. The shape's
 * centre offset is not part of a ScaledShape; it enters only through ShapeWorldCenter, so a Bullet
 * shape built here is centred on its own origin and must be posed at that centre.
 */
#include "engine/physics/collider_shape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine::physics_detail {
namespace {

constexpr float kMinDimension = 1e-4f;  // Bullet misbehaves with zero-sized shapes

Vector3 Abs(const Vector3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// When a is NaN the comparison fails and b is returned, so MaxOf(size, kMinDimension) also turns a
// NaN size into the minimum.
float MaxOf(float a, float b) {
    return a > b ? a : b;
}

// An axis outside 0..2 falls back to y, which keeps the indexing of the scale and axis vectors in
// range.
int ValidAxis(int axis) {
    return axis >= 0 && axis <= 2 ? axis : 1;
}

}  // namespace

// Fills only the fields its kind uses and leaves the rest at their defaults, so readers must
// switch on kind before they pick a field.
ScaledShape ScaleShape(const ColliderShape& shape, const Vector3& scale) {
    const Vector3 s = Abs(scale);
    ScaledShape out;
    out.kind = shape.kind;
    switch (shape.kind) {
        case ShapeKind::Box: {
            // Size (1, 2, 3) under scale (-2, 1, 1) gives half extents (1, 1, 1.5): mirroring
            // changes no dimension.
            Vector3 h = Vector3::Scale(Abs(shape.size), s) * 0.5f;
            out.halfExtents = {MaxOf(h.x, kMinDimension), MaxOf(h.y, kMinDimension),
                               MaxOf(h.z, kMinDimension)};
            break;
        }
        case ShapeKind::Sphere:
            // A sphere can't become an ellipsoid, so the largest scale wins: radius 0.5 under (1,
            // 2, 3) gives 1.5.
            out.radius = MaxOf(std::abs(shape.radius) * MaxOf(s.x, MaxOf(s.y, s.z)), kMinDimension);
            break;
        case ShapeKind::Capsule: {
            const int axis = ValidAxis(shape.direction);
            const float along = s[axis];
            // The modulo picks the two axes other than the capsule's own: axis 1 gives 2 and 0.
            const float across = MaxOf(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            out.direction = axis;
            out.radius = MaxOf(std::abs(shape.radius) * across, kMinDimension);
            const float halfHeight = std::abs(shape.height) * along * 0.5f;
            // Height includes the caps, so the radius comes off the half height. Radius 0.5 and
            // height 2 on y under scale (1, 3, 1) give 3 - 0.5 = 2.5. Under (3, 1, 1) the radius
            // grows to 1.5, 1 - 1.5 is negative, and the clamp leaves a plain sphere of radius
            // 1.5.
            out.halfSegment = MaxOf(halfHeight - out.radius, 0.f);
            break;
        }
        case ShapeKind::Cylinder: {
            out.radius = MaxOf(std::abs(shape.radius) * MaxOf(s.x, s.z), kMinDimension);
            const float halfHeight = MaxOf(std::abs(shape.height) * s.y * 0.5f, kMinDimension);
            // Radius and half extents are both set because the Bullet shape reads the extents
            // while bounds and volume also read the radius.
            out.halfExtents = {out.radius, halfHeight, out.radius};
            break;
        }
    }
    return out;
}

Vector3 ShapeWorldCenter(const ColliderShape& shape, const Transform& transform) {
    return transform.TransformPoint(shape.center);
}

Bounds ShapeWorldBounds(const ColliderShape& shape, const Transform& transform) {
    const ScaledShape scaled = ScaleShape(shape, transform.lossyScale());
    const Vector3 center = ShapeWorldCenter(shape, transform);
    const Quaternion rotation = transform.rotation();
    Vector3 extents;
    switch (scaled.kind) {
        case ShapeKind::Box: {
            // Each world axis gets the absolute projection of the three rotated half edges.
            const Vector3 ax = rotation * Vector3(scaled.halfExtents.x, 0, 0);
            const Vector3 ay = rotation * Vector3(0, scaled.halfExtents.y, 0);
            const Vector3 az = rotation * Vector3(0, 0, scaled.halfExtents.z);
            extents = Abs(ax) + Abs(ay) + Abs(az);
            break;
        }
        case ShapeKind::Sphere:
            extents = Vector3(scaled.radius, scaled.radius, scaled.radius);
            break;
        case ShapeKind::Capsule: {
            Vector3 axis;
            // Needs the other two components to be zero from default construction. The box is that
            // of the segment between the cap centres, grown by the radius on every side.
            axis[scaled.direction] = scaled.halfSegment;
            extents = Abs(rotation * axis) + Vector3(scaled.radius, scaled.radius, scaled.radius);
            break;
        }
        case ShapeKind::Cylinder: {
            // The axis contributes its projection; the end discs, tilted by the axis, r * sqrt(1 - a_i^2).
            const Vector3 axis = rotation * Vector3(0, 1, 0);
            for (int i = 0; i < 3; ++i) {
                // Rounding in the rotation can push a squared component just above 1; the clamp
                // keeps the square root from returning NaN.
                const float across = std::sqrt(MaxOf(1.f - axis[i] * axis[i], 0.f));
                extents[i] = std::abs(axis[i]) * scaled.halfExtents.y + scaled.radius * across;
            }
            break;
        }
    }
    Bounds b;
    b.center = center;
    b.extents = extents;
    return b;
}

std::unique_ptr<btCollisionShape> BuildBulletShape(const ScaledShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(
                btVector3(shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z));
            // The margin sits inside the box; keep it below the thinnest half edge.
            const float thinnest =
                std::min(shape.halfExtents.x, std::min(shape.halfExtents.y, shape.halfExtents.z));
            // A floor with half extents (5, 0.05, 5) gets a margin of 0.025 instead of 0.04.
            box->setMargin(std::min(0.04f, thinnest * 0.5f));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ShapeKind::Capsule: {
            // Bullet's capsule height is the distance between the cap centres, without the caps,
            // hence twice halfSegment and not the collider's full height.
            const btScalar height = shape.halfSegment * 2;
            if (shape.direction == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, height);
            if (shape.direction == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, height);
            return std::make_unique<btCapsuleShape>(shape.radius, height);
        }
        case ShapeKind::Cylinder: {
            auto cylinder = std::make_unique<btCylinderShape>(
                btVector3(shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z));
            // Like the box: the margin rounds the rims from inside, so keep it below the thinnest half size.
            cylinder->setMargin(std::min(0.04f, std::min(shape.radius, shape.halfExtents.y) * 0.5f));
            return cylinder;
        }
    }
    // Reached only when kind holds none of the four enumerators; callers still get a shape and not
    // null.
    return std::make_unique<btSphereShape>(kMinDimension);
}

float ShapeVolume(const ScaledShape& shape) {
    constexpr float kPi = 3.14159265f;
    switch (shape.kind) {
        case ShapeKind::Box:
            return 8.f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
        case ShapeKind::Sphere:
            return 4.f / 3.f * kPi * shape.radius * shape.radius * shape.radius;
        case ShapeKind::Capsule:
            // One whole sphere from the two caps plus the cylinder between them, with pi * r * r
            // factored out. Radius 0.5 and halfSegment 0.5 give 0.785 * (0.667 + 1), about 1.31.
            return kPi * shape.radius * shape.radius * (4.f / 3.f * shape.radius + 2.f * shape.halfSegment);
        case ShapeKind::Cylinder:
            return kPi * shape.radius * shape.radius * 2.f * shape.halfExtents.y;
    }
    return 0;
}

}  // namespace engine::physics_detail
