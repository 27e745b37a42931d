#pragma once
// Spins its object about its own right axis at a constant rate.
#include "game/foundation/axis_rotation.h"

namespace game {

class XRotation : public AxisRotation<&engine::Vector3::right> {
    ENGINE_COMPONENT(XRotation)
};

}  // namespace game
