/*
 * Throws a head on a stretching arm at a robot or a point, strikes once the arm is out and pulls
 * it back, or raises a blade for the boost shot. Both Shoot forms go through reach_core, which
 * calls back into ToggleTheClaw on shot 2; the end of that throw runs CompleteThrow. Between the
 * two, isUpdateHookRotation stays set and OnUpdate keeps the pose on the aim.
 */
#include "game/combat/saw_shooter_gun_handler_old.h"

#include "game/combat/reach_core.h"
#include "game/control/controller.h"
#include "game/control/player_controller.h"

namespace game {

using engine::Vector3;

namespace {
const Vector3 kArmRest{-90, -162, -7.565f};
// Matches the 0.8 s that Knockback takes, so the target is released as its flight ends.
constexpr float kKnockbackSeconds = 0.8f;

void HeadHome(GunView* gView) {
    if (!gView || !gView->hookObj) return;
    engine::Transform* head = gView->hookObj->transform();
    head->SetLocalPosition(Vector3::zero());
    head->SetLocalEulerAngles(Vector3::zero());
}
}  // namespace

void SawShooterGunHandler_Old::OnStart() {
    isOpponentInClose = false;
    InitializeAttackHandler();
}

// NarrowSensing sits outside the guard in reach_core::Initialize, so this check keeps it to one
// run too. The template argument is written out because a bare nullptr gives nothing to deduce the
// slot's type from.
void SawShooterGunHandler_Old::InitializeAttackHandler() {
    if (isInitialize) return;
    reach_core::Initialize<SawShooterGunHandler_Old>(*this, nullptr);
    reach_core::NarrowSensing(Robot());
}

CommonView* SawShooterGunHandler_Old::Robot() const {
    return attackHandler ? attackHandler->commonView.get() : nullptr;
}

void SawShooterGunHandler_Old::ResetHookRotation() {
    reach_core::RestPose(gView.get(), Vector3::zero(), kArmRest);
    if (gView && gView->hookObj) gView->hookObj->transform()->SetLocalPosition(Vector3::zero());
}

void SawShooterGunHandler_Old::Shoot(CommonView* targetCView, int shootNum) {
    reach_core::ClawShot(*this, targetCView, shootNum, false);
}

void SawShooterGunHandler_Old::Shoot(engine::Transform* target, int shootNum) {
    reach_core::ClawPointShot(*this, target, shootNum, false);
}

void SawShooterGunHandler_Old::ToggleTheClaw(bool isThrow, engine::Transform* targetPos, float toggleTime) {
    if (!isThrow) return;
    CommonView* robot = Robot();
    if (!robot) return;
    isUpdateHookRotation = true;
    if (!reach_core::ThrowFor(*this, &SawShooterGunHandler_Old::CompleteThrow, *robot, targetPos, toggleTime,
                              engine::Ease::Linear))
        isUpdateHookRotation = false;  // nothing flies; the third shot still ends the attack
}

// A point shot has cleared currentTargetCommonView, so it skips the strike and only retracts.
// CanStrike is asked again here because a shield may have come up during the flight.
void SawShooterGunHandler_Old::CompleteThrow(float toggleTime) {
    CommonView* robot = Robot();
    CommonView* target = currentTargetCommonView.get();
    if (robot && target && reach_core::CanStrike(*target)) {
        target->DoAttackPause(robot->transform()->position(), true);
        isOpponentInClose = true;
        reach_core::Knockback(*robot, *target, gView.get());
        StartRoutine(reach_core::ReleaseHoldIn(target, robot, kKnockbackSeconds));
    }
    engine::Ref<GunView> model = gView;
    // The return is 0.1 s shorter than the throw: 0.175 s out gives 0.075 s back, 0.12 s gives
    // 0.02 s. The callback holds the model, not this handler, and HeadHome accepts a null one.
    reach_core::Retract(gView.get(), toggleTime - 0.1f, std::nullopt, [model] { HeadHome(model.get()); });
    HeadHome(gView.get());
    isUpdateHookRotation = false;
}

void SawShooterGunHandler_Old::OnUpdate() {
    if (isUpdateHookRotation) reach_core::FollowAim(gView.get(), currentTargetCommonView.get(), Robot());
}

void SawShooterGunHandler_Old::DoClawGunBoost() {
    reach_core::StartBoost(*this);
}

engine::Routine SawShooterGunHandler_Old::DoBoost() {
    PlayerController* player = Controller::self ? Controller::self->playerController.get() : nullptr;
    // Without a player controller the blade is null; RaiseBlade then just runs its sinking
    // callback, which clears isBoostRunning so that a later boost can start.
    return reach_core::RaiseBoostBlade(*this, Robot(), player ? player->clawBoostBlade : nullptr);
}

engine::Routine SawShooterGunHandler_Old::ResetAttackIn(float resetTime) {
    return reach_core::EndAttackIn(attackHandler, resetTime);
}

}  // namespace game
