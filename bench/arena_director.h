#pragma once
// The scenario's clock, counters and projectile pool. It is the first behaviour of the scene and updates
// before every other one, so each physics step's number is known to the robots and projectiles of that step.
#include <vector>

#include "bench/arena_stats.h"
#include "engine/core/core.h"

namespace arena {

class ArenaProjectile;
class ArenaRobot;

class ArenaDirector : public engine::Behaviour {
    ENGINE_COMPONENT(ArenaDirector)
public:
    static inline engine::Ref<ArenaDirector> Instance;

    ArenaDirector() { SetUpdatePriority(-1); }

    ArenaStats stats;

    // Makes `count` inactive projectiles for the pool (scene construction and growth).
    void FillPool(int count);
    // Launches a pooled projectile from the shooter's centre towards aimPoint; grows the pool when empty.
    void Fire(ArenaRobot& shooter, const engine::Vector3& aimPoint);
    // Deactivates a projectile and returns it to the pool.
    void Release(ArenaProjectile& projectile);
    size_t poolSize() const { return poolSize_; }

    void OnCreate() override { Instance = this; }
    void OnFixedUpdate() override { ++stats.physicsSteps; }

private:
    std::vector<engine::Ref<ArenaProjectile>> idle_;  // inactive, ready to fire
    size_t poolSize_ = 0;                             // idle and in flight
};

}  // namespace arena
