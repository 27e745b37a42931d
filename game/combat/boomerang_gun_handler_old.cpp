/*
 * Throws a spinning head out on a chain and brings it back with tweens, leaving the shared steps
 * to hook_core and reach_core. A shot at a robot closes the attack as soon as hook_core::ShootAt
 * reports true, so the flight may outlast the attack. CompleteThrow, run when the chain is fully
 * stretched, therefore looks at the target again before freezing it. The tweens started here carry
 * this component as their id, which lets OnDisable stop them together.
 */
#include "game/combat/boomerang_gun_handler_old.h"

#include "engine/tween/tweens.h"
#include "game/combat/hook_core.h"
#include "game/combat/reach_core.h"

namespace game {

using engine::Debug;
using engine::Ease;
using engine::Vector3;

namespace {
constexpr float kTiltX = 19.295206f;
constexpr float kTiltY = 36.40454f;
constexpr float kSpinPerSecond = 5000;
}  // namespace

void BoomerangGunHandler_OLD::OnStart() {
    isOpponentInClose = false;
    InitializeAttackHandler();
}

// Stops the flight out, the chain and the flight back, so none of them keeps moving the model of a
// disabled weapon.
void BoomerangGunHandler_OLD::OnDisable() {
    engine::tween::Kill(this);
}

void BoomerangGunHandler_OLD::InitializeAttackHandler() {
    hook_core::Initialize<BoomerangGunHandler_OLD>(*this, nullptr);
}

CommonView* BoomerangGunHandler_OLD::Robot() const {
    return hook_core::RobotOf(attackHandler);
}

void BoomerangGunHandler_OLD::ResetHookRotation() {
    hook_core::RestPose(gView.get());
}

void BoomerangGunHandler_OLD::Shoot(CommonView* targetCView, int shootNum) {
    // A null target is skipped before ShootAt, and the attack is closed here only when ShootAt
    // returns true.
    if (targetCView && hook_core::ShootAt(*this, *targetCView, shootNum)) CloseAttack();
}

void BoomerangGunHandler_OLD::Shoot(engine::Transform* /*target*/, int /*shootNum*/) {
    hook_core::ShootMiss(*this);
}

// 5000 degrees a second is 100 degrees in a frame of 0.02 s. The tilt about x and y is written
// again every frame, so the parent's turning cannot carry it away.
void BoomerangGunHandler_OLD::Spin(engine::Transform* head) {
    const float z = head->eulerAngles().z + engine::Time::deltaTime * kSpinPerSecond;
    head->SetEulerAngles({kTiltX, kTiltY, z});
}

void BoomerangGunHandler_OLD::ToggleTheHook(bool isThrow, engine::Transform* targetPos, float toggleTime) {
    if (!isThrow) return;
    CommonView* robot = Robot();
    if (!robot) return;
    isUpdateHookRotation = true;
    if (!gView || !gView->hookObj || !gView->buttletObj || !shootPoint || !targetPos) {
        Debug::LogError("BoomerangGunHandler_OLD: a throw without its head, chain, muzzle or aim");
        return;
    }
    const Vector3 from = shootPoint->position();
    // The aim is read once, so the head flies to where the target was at the throw and does not
    // follow it.
    const Vector3 to = targetPos->position();
    engine::Ref<engine::Transform> head(gView->hookObj->transform());
    head->SetEulerAngles({kTiltX, kTiltY, 0});
    engine::tween::Move(head.get(), to, toggleTime)
        .SetEase(Ease::OutCubic)
        .SetLatePhase()
        .SetId(this)
        .OnUpdate([head] {
            // The tween outlives this call, so the head is checked before each turn.
            if (head) Spin(head.get());
        });
    // Half the distance at every generation: this model's chain was built for the larger robots.
    engine::Ref<BoomerangGunHandler_OLD> self(this);
    // A target 6 units away stretches the chain to a z scale of 3. Head and chain share
    // toggleTime, so the chain's completion also marks the head's arrival.
    engine::tween::ScaleZ(gView->buttletObj->transform(), (to - from).magnitude() / 2, toggleTime)
        .SetId(this)
        .OnComplete([self, toggleTime] {
            if (self) self->CompleteThrow(toggleTime);
        });
}

// The target may have been forgotten or become impossible to strike during the flight; then only
// the head returns.
void BoomerangGunHandler_OLD::CompleteThrow(float toggleTime) {
    CommonView* robot = Robot();
    CommonView* target = currentTargetCommonView.get();
    if (robot && target && reach_core::CanStrike(*target)) {
        target->DoAttackPause(robot->transform()->position(), true);
        // The hold lasts as long as the head's return: a toggleTime of 0.3 gives 0.2 s for both.
        StartRoutine(reach_core::ReleaseHoldIn(target, robot, toggleTime - 0.1f));
    }
    if (!gView || !gView->hookObj) return;
    engine::Ref<engine::Transform> head(gView->hookObj->transform());
    // Local zero is the head's place on its parent, so it comes home even if the robot has moved
    // meanwhile. The easing mirrors the throw: slow at the far end, fast near the robot.
    engine::tween::LocalMove(head.get(), Vector3::zero(), toggleTime - 0.1f)
        .SetEase(Ease::InCubic)
        .SetLatePhase()
        .SetId(this)
        .OnUpdate([head] {
            if (head) Spin(head.get());
        });
}

// Pose, animation state and target are cleared before the fire control hears that the attack is
// over, so nothing of this attack is left when it is told.
void BoomerangGunHandler_OLD::CloseAttack() {
    isOpponentInClose = false;
    CommonView* robot = Robot();
    hook_core::SetHookTime(robot, 0);
    isUpdateHookRotation = false;
    hook_core::ResetShootTrigger(robot);
    ResetHookRotation();
    currentTargetCommonView = nullptr;
    if (attackHandler) attackHandler->SetAttackDone();
}

engine::Routine BoomerangGunHandler_OLD::PlayHookAnimation() {
    return hook_core::HookTime(*this);
}

engine::Routine BoomerangGunHandler_OLD::ResetAttackIn(float resetTime) {
    return reach_core::EndAttackIn(attackHandler, resetTime);
}

engine::Routine BoomerangGunHandler_OLD::StartHookSequence() {
    engine::Ref<BoomerangGunHandler_OLD> self(this);
    // The closing steps are handed over as a callback that checks the component first, since it
    // runs later than this call.
    return hook_core::HookSequence(attackHandler, isOpponentInClose, [self] {
        if (self) self->CloseAttack();
    });
}

void BoomerangGunHandler_OLD::DoHookGunBoost() {
    StartRoutine(DoBoost());
}

engine::Routine BoomerangGunHandler_OLD::DoBoost() {
    return hook_core::HookBoost(TypeName(), Robot(), gView, hookBoostCounter, shootedBullet, boostShootSpeed);
}

}  // namespace game
