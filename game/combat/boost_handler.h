#pragma once
// A boost pickup lying in the arena: the first robot that touches it gets a timed boost of its kind and the
// pickup is gone for the rest of the level.
#include "engine/core/core.h"
#include "game/combat/boost_type.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class BoostHandler : public engine::Behaviour {
    ENGINE_COMPONENT(BoostHandler)
public:
    BoostType thisBoostType = BoostType::none;          // the boost granted
    bool isBoostTaken = false;                          // a robot took it; nothing reads it
    engine::Ref<engine::ParticleSystem> boostParticle;  // the pickup's glow, hidden when taken

protected:
    // A living robot (layer 7 with a hub) takes the boost; anything else passes through.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
