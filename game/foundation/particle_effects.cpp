#include "game/foundation/particle_effects.h"

namespace game {

void ParticleEffects::OnEnable() {
    for (auto& system : ps)
        if (system) system->Play();
}

void ParticleEffects::OnUpdate() {
    isToDisable = true;
    for (auto& system : ps)
        // A system that went away has nothing left to show.
        if (system && !system->isStopped()) {
            isToDisable = false;
            break;
        }
    if (isToDisable) gameObject()->SetActive(false);
}

}  // namespace game
