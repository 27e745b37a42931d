// Shape descriptions of the concrete colliders.
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

// Sets only the fields a box uses; kind tells the reader of the description which ones count.
physics_detail::ColliderShape BoxCollider::shape() const {
    physics_detail::ColliderShape s;
    s.kind = physics_detail::ShapeKind::Box;
    s.center = center;
    s.size = size;
    return s;
}

physics_detail::ColliderShape SphereCollider::shape() const {
    physics_detail::ColliderShape s;
    s.kind = physics_detail::ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

physics_detail::ColliderShape CapsuleCollider::shape() const {
    physics_detail::ColliderShape s;
    s.kind = physics_detail::ShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    if (direction < 0 || direction > 2) {
        // The shape can be asked for repeatedly, so the flag keeps a bad direction from logging on
        // every call.
        if (!warnedDirection_) {
            warnedDirection_ = true;
            Debug::LogErrorf("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; using the y axis",
                             gameObject() ? gameObject()->name : std::string("?"), direction);
        }
        // Only the description is corrected: a direction of 3 stays 3 in the public field while
        // the shape uses 1, the y axis. Without this an axis outside 0 to 2 would reach the code
        // that builds the shape.
        s.direction = 1;
    }
    return s;
}

// Unlike the capsule, a cylinder passes no direction, so the description keeps its initial one.
physics_detail::ColliderShape CylinderCollider::shape() const {
    physics_detail::ColliderShape s;
    s.kind = physics_detail::ShapeKind::Cylinder;
    s.center = center;
    s.radius = radius;
    s.height = height;
    return s;
}

}  // namespace engine
