#pragma once
// A sphere: centre and radius in local space; the radius scales with the largest axis of the transform.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    physics_detail::ColliderShape shape() const override;
};

}  // namespace engine
