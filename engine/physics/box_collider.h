#pragma once
// An oriented box: centre and edge lengths in the object's local space, scaled by the transform.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vector3 size{1, 1, 1};  // full edge lengths, local space

    physics_detail::ColliderShape shape() const override;
};

}  // namespace engine
