/*
 * Runs a timer that wakes one switched-off system per burst; an object's active flag marks its
 * system as taken.
 */
#include "game/foundation/celebration_particle_system.h"

namespace game {

void CelebrationParticleSystem::OnUpdate() {
    // Comes before the burst below, so a system that has just finished can be picked again in the
    // same frame.
    for (auto& system : particleSystems)
        if (system && system->gameObject()->activeSelf() && system->isStopped())
            system->gameObject()->SetActive(false);

    if (time > 1 && !isDisable) {
        PlayBurst();
        time = 0;
    } else if (maxWaitForNextParticle > 0) {
        // Counts shares of the wait, not seconds: a 0.5 s frame with a 2 s wait adds 0.25.
        time += engine::Time::deltaTime / maxWaitForNextParticle;
    } else {
        time = 2;  // no wait between bursts: one every other frame
    }

    if (isDisable) {
        // Only the last system's state is looked at: the stock is used front to back.
        const bool lastIdle = particleSystems.empty() || !particleSystems.back() ||
                              !particleSystems.back()->gameObject()->activeSelf();
        if (lastIdle) gameObject()->SetActive(false);
    }
}

// With no idle system the burst is dropped, and the caller restarts the wait all the same.
void CelebrationParticleSystem::PlayBurst() {
    for (auto& system : particleSystems) {
        if (!system || system->gameObject()->activeSelf()) continue;
        engine::GameObject* obj = system->gameObject();
        obj->SetActive(true);
        obj->transform()->SetLocalPosition({engine::Random::Range(minRandomXRange, maxRandomXRange),
                                            engine::Random::Range(minRandomYRange, maxRandomYRange), 0});
        system->Play();
        return;
    }
}

}  // namespace game
