#pragma once
// Switches a one-shot effect's object off once its particle system has finished, so that a spent effect
// stops costing frames and can be switched on (and so played) again.
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"

namespace game {

class ParticleEffect : public engine::Behaviour {
    ENGINE_COMPONENT(ParticleEffect)
public:
    engine::Ref<engine::ParticleSystem> ps;  // the system on this object, taken before the first frame

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
