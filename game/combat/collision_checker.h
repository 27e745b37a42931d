#pragma once
// A robot-rig component that holds a friction effect and has no behaviour.
#include "engine/core/core.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CollisionChecker : public engine::Component {
    ENGINE_COMPONENT(CollisionChecker)
public:
    engine::Ref<engine::ParticleSystem> frictionParticle;
};

}  // namespace game
