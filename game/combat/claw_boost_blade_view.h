#pragma once
// The claws' boost blade rising out of the ground: 150 damage to every opponent robot on each entry.
#include "engine/core/core.h"

namespace engine {
class Collider;
}

namespace game {

class CommonView;

class ClawBoostBladeView : public engine::Behaviour {
    ENGINE_COMPONENT(ClawBoostBladeView)
public:
    engine::Ref<CommonView> playerCommonView;    // the blade's owner, the player's robot
    engine::Ref<CommonView> opponentCommonView;  // read and written by nothing

protected:
    // Takes the player's robot as the blade's owner.
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
