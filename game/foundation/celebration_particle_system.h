#pragma once
// Celebration bursts: about every maxWaitForNextParticle seconds one idle system of a stock is switched on
// at a random spot near the object and played; finished systems are switched off again for reuse.
// Disable() lets the bursts run out, after which the object switches itself off.
#include <vector>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"

namespace game {

class CelebrationParticleSystem : public engine::Behaviour {
    ENGINE_COMPONENT(CelebrationParticleSystem)
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;  // the stock (set in content)
    float maxWaitForNextParticle = 1;                                  // seconds between bursts
    float minRandomXRange = -1;  // local x of a burst, both ends included
    float maxRandomXRange = 1;
    float minRandomYRange = 0;  // local y of a burst, both ends included
    float maxRandomYRange = 2;
    float time = 0;          // progress to the next burst; a burst comes once it passes 1
    bool isDisable = false;  // winding down: no more bursts

    // Stops new bursts; the object switches off once the last system of the stock is idle.
    void Disable() { isDisable = true; }

protected:
    void OnUpdate() override;

private:
    void PlayBurst();
};

}  // namespace game
