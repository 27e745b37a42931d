#include "game/combat/claw_boost_blade_view.h"

#include "engine/physics/collider.h"
#include "game/combat/common_view.h"
#include "game/combat/health_handler.h"
#include "game/control/controller.h"
#include "game/control/player_controller.h"

namespace game {

void ClawBoostBladeView::OnStart() {
    // The blade is first shown by the claws' boost, after the fight page named the player's robot.
    if (Controller::self && Controller::self->playerController)
        playerCommonView = Controller::self->playerController->mainPlayerCommonView;
}

void ClawBoostBladeView::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* hit = other.gameObject();
    if (hit->layer != 7) return;
    CommonView* robot = hit->GetComponent<CommonView>();
    if (!robot || robot->GetIsThisMainPlayer() || !robot->healthHandler) return;
    robot->healthHandler->ReduceHealth(playerCommonView.get(), 150, transform()->position(), false);
}

}  // namespace game
