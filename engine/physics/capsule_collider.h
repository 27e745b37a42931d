#pragma once
// A capsule along one local axis: height is the full length including both caps.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z

    physics_detail::ColliderShape shape() const override;

private:
    mutable bool warnedDirection_ = false;  // a bad direction is reported once
};

}  // namespace engine
