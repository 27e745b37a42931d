#pragma once
// A projectile of the arena scenario: a kinematic trigger sphere flying straight, moved in the physics step.
#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace arena {

class ArenaRobot;

class ArenaProjectile : public engine::Behaviour {
    ENGINE_COMPONENT(ArenaProjectile)
public:
    // Places the (inactive) projectile at origin and activates it, flying along direction (unit length).
    void Launch(ArenaRobot& shooter, const engine::Vector3& origin, const engine::Vector3& direction);

    void OnFixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    enum class Removal { Hit, Distance, Lifetime };
    void Remove(Removal why);

    engine::Ref<ArenaRobot> shooter_;
    engine::Vector3 velocity_;
    int64_t firstContactStep_ = -1;  // physics step of the first contact with any body; -1 before it
    bool flying_ = false;            // launched and not yet removed
};

}  // namespace arena
