/*
 * Runs one throw of the blade from shot to return. Shoot chooses between a robot and a point,
 * ToggleTheClaw starts the flight, CompleteThrow strikes on arrival and sends the arm back, and
 * the end of the return closes the attack. currentTargetCommonView carries the robot from the shot
 * to the strike; null means that nobody is to be struck. The fire control waits for SetAttackDone,
 * so a failed throw has to call it as well.
 */
#include "game/combat/boomerang_gun_handler.h"

#include "game/combat/reach_core.h"
#include "game/control/controller.h"
#include "game/control/player_controller.h"
#include "game/foundation/z_rotation.h"

namespace game {

using engine::Debug;
using engine::Vector3;

namespace {
const Vector3 kHeadRest{339.5104f, 47.15152f, 146.27744f};
// Both throw times must stay above 0.1 s, because CompleteThrow subtracts that much to get the
// time of the return.
constexpr float kRobotThrow = 0.175f;
constexpr float kPointThrow = 0.12f;
constexpr float kRobotHold = 0.6f;
constexpr float kPointHold = 0.3f;
}  // namespace

void BoomerangGunHandler::OnStart() {
    isOpponentInClose = false;
    InitializeAttackHandler();
}

// Public and also called from OnStart, so isInitialize guards against mounting the weapon twice.
// The blade's spin stays off until a throw.
void BoomerangGunHandler::InitializeAttackHandler() {
    if (isInitialize) return;
    reach_core::Initialize(*this, &AttackHandler::boomerangGunHandler);
    reach_core::NarrowSensing(Robot());
    if (gView && gView->boomerangRotation) gView->boomerangRotation->SetEnabled(false);
}

CommonView* BoomerangGunHandler::Robot() const {
    return attackHandler ? attackHandler->commonView.get() : nullptr;
}

void BoomerangGunHandler::ResetHookRotation() {
    reach_core::RestPose(gView.get(), kHeadRest, std::nullopt);
}

void BoomerangGunHandler::Shoot(CommonView* targetCView, int shootNum) {
    if (!targetCView) return;
    ResetHookRotation();
    CommonView* robot = Robot();
    if (!robot) return;
    // A robot that refuses the shot is replaced by the default shoot point; that form forgets the
    // target, so the blade strikes nobody.
    if (reach_core::RefusesShot(*targetCView)) {
        Shoot(robot->defaultShootPoint.get(), shootNum);
        return;
    }
    // Only the first shot of a burst throws; a later one would merely renew the hold on the
    // player's input.
    if (shootNum == 1) {
        reach_core::TakeAim(gView.get(), currentTargetCommonView, *targetCView, robot);
        ToggleTheClaw(true, targetCView->targetPoint.get(), kRobotThrow);
    }
    reach_core::HoldPlayerInput(*robot, kRobotHold);
}

void BoomerangGunHandler::Shoot(engine::Transform* target, int shootNum) {
    // Forgotten before the throw, so that CompleteThrow cannot strike a robot left over from an
    // earlier shot.
    currentTargetCommonView = nullptr;
    CommonView* robot = Robot();
    if (!robot) return;
    if (shootNum == 1) {
        ResetHookRotation();
        reach_core::ShowArm(gView.get(), true);
        ToggleTheClaw(true, target, kPointThrow);
    }
    reach_core::HoldPlayerInput(*robot, kPointHold);
}

void BoomerangGunHandler::ToggleTheClaw(bool isThrow, engine::Transform* targetPos, float toggleTime) {
    if (!isThrow) return;
    CommonView* robot = Robot();
    if (!robot) return;
    if (gView && gView->boomerangRotation) gView->boomerangRotation->SetEnabled(true);
    isUpdateHookRotation = true;
    if (!reach_core::ThrowFor(*this, &BoomerangGunHandler::CompleteThrow, *robot, targetPos, toggleTime,
                              engine::Ease::Linear)) {
        // Nothing flies, so no arm comes back to end the attack: end it now.
        isUpdateHookRotation = false;
        if (gView && gView->boomerangRotation) gView->boomerangRotation->SetEnabled(false);
        currentTargetCommonView = nullptr;
        // Robot() was not null above, which already proves that attackHandler is set.
        attackHandler->SetAttackDone();
    }
}

// The strike comes first, while the target is still remembered. For a toggleTime of 0.175 the arm
// then takes 0.075 s to return, and the blade keeps spinning until it is back.
void BoomerangGunHandler::CompleteThrow(float toggleTime) {
    reach_core::StrikeOnArrival(Robot(), currentTargetCommonView.get(), gView.get());
    engine::Ref<BoomerangGunHandler> self(this);
    reach_core::Retract(gView.get(), toggleTime - 0.1f, std::nullopt, [self] {
        // The callback runs after this method has returned, when the component may already be
        // gone.
        if (!self) return;
        self->currentTargetCommonView = nullptr;
        if (self->attackHandler) self->attackHandler->SetAttackDone();
        if (self->gView && self->gView->boomerangRotation) self->gView->boomerangRotation->SetEnabled(false);
    });
    // Cleared on arrival, not when the arm is back.
    isUpdateHookRotation = false;
}

void BoomerangGunHandler::DoClawGunBoost() {
    reach_core::StartBoost(*this);
}

// The boost object comes from the player's controller whichever robot boosts; without a controller
// a null is passed on.
engine::Routine BoomerangGunHandler::DoBoost() {
    PlayerController* player = Controller::self ? Controller::self->playerController.get() : nullptr;
    return reach_core::RaiseBoostBlade(*this, Robot(), player ? player->boomerangGunBoostBullet : nullptr);
}

engine::Routine BoomerangGunHandler::ResetAttackIn(float resetTime) {
    return reach_core::EndAttackIn(attackHandler, resetTime);
}

}  // namespace game
