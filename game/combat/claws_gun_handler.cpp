/*
 * Runs the claw weapon by handing its own state to the shared reach_core functions, keeping here
 * the weapon slot, the rest angles and the throw flag. ToggleTheClaw raises isUpdateHookRotation
 * and starts a throw, OnUpdate follows the aim while the flag is up, and CompleteThrow strikes,
 * pulls the arm back and lowers it.
 */
#include "game/combat/claws_gun_handler.h"

#include "game/combat/reach_core.h"
#include "game/control/controller.h"
#include "game/control/player_controller.h"

namespace game {

using engine::Debug;
using engine::Vector3;

namespace {
const Vector3 kHeadRest{-90, 0, -180};
const Vector3 kArmRest{-90, -162, -7.565f};
}  // namespace

void ClawsGunHandler::OnStart() {
    isOpponentInClose = false;
    InitializeAttackHandler();
}

void ClawsGunHandler::InitializeAttackHandler() {
    // Lets the call from OnStart pass without effect when the weapon was already set up.
    if (isInitialize) return;
    reach_core::Initialize(*this, &AttackHandler::clawsGunHandler);
    reach_core::NarrowSensing(Robot());
}

CommonView* ClawsGunHandler::Robot() const {
    return attackHandler ? attackHandler->commonView.get() : nullptr;
}

void ClawsGunHandler::ResetHookRotation() {
    reach_core::RestPose(gView.get(), kHeadRest, kArmRest);
}

void ClawsGunHandler::Shoot(CommonView* targetCView, int shootNum) {
    reach_core::ClawShot(*this, targetCView, shootNum, true);
}

void ClawsGunHandler::Shoot(engine::Transform* target, int shootNum) {
    reach_core::ClawPointShot(*this, target, shootNum, true);
}

void ClawsGunHandler::ToggleTheClaw(bool isThrow, engine::Transform* targetPos, float toggleTime) {
    if (!isThrow) return;
    CommonView* robot = Robot();
    if (!robot) return;
    isUpdateHookRotation = true;
    // If no throw starts, CompleteThrow will not come to lower the flag, and OnUpdate would go on
    // turning the arm and head.
    if (!reach_core::ThrowFor(*this, &ClawsGunHandler::CompleteThrow, *robot, targetPos, toggleTime,
                              engine::Ease::Linear))
        isUpdateHookRotation = false;  // nothing flies; the third shot still ends the attack
}

void ClawsGunHandler::CompleteThrow(float toggleTime) {
    // The strike comes before the retraction, while the claw is still out at its target. A throw
    // of 0.5 s is pulled back in 0.4 s.
    reach_core::StrikeOnArrival(Robot(), currentTargetCommonView.get(), gView.get());
    reach_core::Retract(gView.get(), toggleTime - 0.1f, std::nullopt);
    isUpdateHookRotation = false;
}

void ClawsGunHandler::OnUpdate() {
    if (isUpdateHookRotation) reach_core::FollowAim(gView.get(), currentTargetCommonView.get(), Robot());
}

void ClawsGunHandler::DoClawGunBoost() {
    reach_core::StartBoost(*this);
}

engine::Routine ClawsGunHandler::DoBoost() {
    PlayerController* player = Controller::self ? Controller::self->playerController.get() : nullptr;
    return reach_core::RaiseBoostBlade(*this, Robot(), player ? player->clawBoostBlade : nullptr);
}

engine::Routine ClawsGunHandler::ResetAttackIn(float resetTime) {
    return reach_core::EndAttackIn(attackHandler, resetTime);
}

}  // namespace game
