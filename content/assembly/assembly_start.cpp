/*
 * Reaches the assembly controller through the global game controller, adjusts its robot where
 * there is one, then asks it for the next slot; with no controller it logs an error and changes
 * nothing.
 */
#include "content/assembly/assembly_start.h"

#include "engine/animation/animator.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/common_view.h"
#include "game/control/controller.h"
#include "game/control/robot_assemble_controller.h"

namespace content::assembly {

void AssemblyStart::OnStart() {
    if (!game::Controller::self || !game::Controller::self->robotAssembleController) {
        engine::Debug::LogError("AssemblyStart: no assembly controller in the scene");
        return;
    }
    game::RobotAssembleController& assembler = *game::Controller::self->robotAssembleController;
    if (game::CommonView* robot = assembler.robotCView.get()) {
        if (robot->playerAnim) robot->playerAnim->SetBool("NoWeapon", true);
        if (robot->attackPusleHandler) robot->attackPusleHandler->gameObject()->SetActive(false);
    }
    // Stays outside the robot check, so the slot is offered even with no robot set.
    assembler.InitilaizeNextAssemble();
}

}  // namespace content::assembly
