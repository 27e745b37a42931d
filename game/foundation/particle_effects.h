#pragma once
// Plays a group of particle systems whenever its object is switched on, and switches the object off again
// once every one of them has finished.
#include <vector>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"

namespace game {

class ParticleEffects : public engine::Behaviour {
    ENGINE_COMPONENT(ParticleEffects)
public:
    std::vector<engine::Ref<engine::ParticleSystem>> ps;  // the systems of the effect (set in content)
    bool isToDisable = false;                             // every system had finished this frame

protected:
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace game
