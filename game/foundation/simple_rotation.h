#pragma once
// Spins its object about its own forward axis at a constant rate.
#include "game/foundation/axis_rotation.h"

namespace game {

class SimpleRotation : public AxisRotation<&engine::Vector3::forward> {
    ENGINE_COMPONENT(SimpleRotation)
};

}  // namespace game
