#pragma once
// Spins its object about its own up axis; a part on the assembly screen stops it while it is dragged.
#include "game/foundation/axis_rotation.h"

namespace game {

class YRotation : public AxisRotation<&engine::Vector3::up> {
    ENGINE_COMPONENT(YRotation)
};

}  // namespace game
