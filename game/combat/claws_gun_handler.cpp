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
constexpr float kRobotThrow = 0.175f;
constexpr float kPointThrow = 0.12f;
constexpr float kRobotHold = 0.6f;
constexpr float kPointHold = 0.3f;
}  // namespace

void ClawsGunHandler::OnStart() {
    isOpponentInClose = false;
    InitializeAttackHandler();
}

void ClawsGunHandler::InitializeAttackHandler() {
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
    if (!targetCView) return;
    ResetHookRotation();
    CommonView* robot = Robot();
    if (!robot) return;
    if (reach_core::RefusesShot(*targetCView)) {
        Shoot(robot->defaultShootPoint.get(), shootNum);
        return;
    }
    if (shootNum == 1) return;
    if (shootNum == 2) {
        reach_core::TakeAim(gView.get(), currentTargetCommonView, *targetCView, robot);
        ToggleTheClaw(true, targetCView->targetPoint.get(), kRobotThrow);
    } else if (shootNum == 3) {
        attackHandler->SetAttackDone();
    }
    reach_core::HoldPlayerInput(*robot, kRobotHold);
}

void ClawsGunHandler::Shoot(engine::Transform* target, int shootNum) {
    currentTargetCommonView = nullptr;
    if (shootNum == 1) return;
    CommonView* robot = Robot();
    if (!robot) return;
    if (shootNum == 2) {
        ResetHookRotation();
        reach_core::ShowArm(gView.get(), true);
        ToggleTheClaw(true, target, kPointThrow);
    } else if (shootNum == 3) {
        attackHandler->SetAttackDone();
    }
    reach_core::HoldPlayerInput(*robot, kPointHold);
}

void ClawsGunHandler::ToggleTheClaw(bool isThrow, engine::Transform* targetPos, float toggleTime) {
    if (!isThrow) return;
    CommonView* robot = Robot();
    if (!robot) return;
    isUpdateHookRotation = true;
    if (!reach_core::ThrowFor(*this, &ClawsGunHandler::CompleteThrow, *robot, targetPos, toggleTime,
                              engine::Ease::Linear))
        isUpdateHookRotation = false;  // nothing flies; the third shot still ends the attack
}

void ClawsGunHandler::CompleteThrow(float toggleTime) {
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
