#pragma once
// A robot-rig component that carries no data and no behaviour.
#include "engine/core/core.h"

namespace game {

class PathFollower : public engine::Component {
    ENGINE_COMPONENT(PathFollower)
};

}  // namespace game
