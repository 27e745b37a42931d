#pragma once
// An upright cylinder (axis: local y): centre, radius and full height in local space. The radius scales with
// the larger of the x and z scales, the height with the y scale. Made for flat round floors and pillars.
#include "engine/physics/collider.h"

namespace engine {

class CylinderCollider : public Collider {
    ENGINE_COMPONENT(CylinderCollider)
public:
    float radius = 0.5f;
    float height = 2.f;  // full height, top to bottom

    physics_detail::ColliderShape shape() const override;
};

}  // namespace engine
