/*
 * Looks up the particle system once, then polls it every frame; without one, the object stays on.
 */
#include "game/foundation/particle_effect.h"

namespace game {

void ParticleEffect::OnStart() {
    ps = GetComponent<engine::ParticleSystem>();
}

void ParticleEffect::OnUpdate() {
    if (ps && ps->isStopped()) gameObject()->SetActive(false);
}

}  // namespace game
