#pragma once
// A robot of the arena scenario: walks to random points, senses the robot in front of it every 0.7 s,
// fires three-shot bursts at its target and respawns when its health runs out.
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace arena {

class ArenaRobot : public engine::Behaviour {
    ENGINE_COMPONENT(ArenaRobot)
public:
    float health = 0;
    engine::Vector3 destination;

    // Takes damage from a projectile; counts a kill when this takes the robot to 0 or below.
    void TakeDamage(float damage);
    // Picks a new random destination in the destination disc.
    void PickDestination();
    engine::Vector3 position() const { return transform()->position(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void Steer();
    void Respawn();
    void Sense();
    engine::Routine Burst(engine::Ref<ArenaRobot> burstTarget);

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<ArenaRobot> target_;        // nearest robot of the last sensing query
    bool loaded_ = true;                    // weapon ready for a burst
    bool bursting_ = false;                 // a burst routine is running
    int64_t firstShotStep_ = 0;             // physics step of the current burst's first shot
    std::vector<engine::Collider*> found_;  // sensing results, reused
};

}  // namespace arena
