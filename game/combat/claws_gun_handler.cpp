#include "game/combat/claws_gun_handler.h"

#include "game/combat/attack_pusle_handler.h"
#include "game/combat/health_handler.h"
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
    CommonView* robot = Robot();
    if (robot && robot->attackPusleHandler) robot->attackPusleHandler->ToggleFOV(false);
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
        reach_core::ShowArm(gView.get(), true);
        currentTargetCommonView = targetCView;
        if (targetCView->healthHandler) targetCView->healthHandler->attackBy = robot;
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
    engine::Ref<ClawsGunHandler> self(this);
    if (!reach_core::Throw(TypeName(), gView.get(), shootPoint.get(), targetPos, robot->currentGeneration,
                           toggleTime, engine::Ease::Linear, [self, toggleTime] {
                               if (self) self->CompleteThrow(toggleTime);
                           }))
        isUpdateHookRotation = false;  // nothing flies; the third shot still ends the attack
}

void ClawsGunHandler::CompleteThrow(float toggleTime) {
    CommonView* robot = Robot();
    CommonView* target = currentTargetCommonView.get();
    if (robot && target && reach_core::CanStrike(*target))
        reach_core::Knockback(*robot, *target, gView.get());
    reach_core::Retract(gView.get(), toggleTime - 0.1f, std::nullopt);
    isUpdateHookRotation = false;
}

void ClawsGunHandler::OnUpdate() {
    if (!isUpdateHookRotation) return;
    engine::Transform* aim = nullptr;
    if (currentTargetCommonView)
        aim = currentTargetCommonView->targetPoint.get();
    else if (CommonView* robot = Robot())
        aim = robot->defaultShootPoint.get();
    if (aim) reach_core::AimAlong(gView.get(), aim->position());
}

void ClawsGunHandler::DoClawGunBoost() {
    if (isBoostRunning) return;
    isBoostRunning = true;
    StartRoutine(DoBoost());
}

engine::Routine ClawsGunHandler::DoBoost() {
    PlayerController* player = Controller::self ? Controller::self->playerController.get() : nullptr;
    engine::Ref<ClawsGunHandler> self(this);
    return reach_core::RaiseBlade(TypeName(), player ? player->clawBoostBlade : nullptr, Robot(), gView,
                                  [self] {
                                      if (self) self->isBoostRunning = false;
                                  });
}

engine::Routine ClawsGunHandler::ResetAttackIn(float resetTime) {
    co_await engine::Wait(resetTime);
    if (attackHandler) attackHandler->SetAttackDone();
}

}  // namespace game
