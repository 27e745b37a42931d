/*
 * Runs a hook attack from the throw to the release of its victim. ToggleTheHook sends the chain
 * out and CompleteThrow decides at the far end: a target that can be struck is pulled in, which
 * leads through OnPulledIn to the punch routine, and otherwise the chain comes back without it.
 * CloseAttack then rests the pose, frees the victim and reports the attack done.
 * currentTargetCommonView carries the catch through these steps, so it has to stay set until the
 * victim is released.
 */
#include "game/combat/hook_gun_handler.h"

#include "engine/animation/animator.h"
#include "engine/tween/tweens.h"
#include "game/combat/health_handler.h"
#include "game/combat/hook_core.h"
#include "game/combat/reach_core.h"

namespace game {

using engine::Debug;
using engine::Ease;
using engine::Vector3;

namespace {}  // namespace

void HookGunHandler::OnStart() {
    isOpponentInClose = false;
    InitializeAttackHandler();
}

void HookGunHandler::InitializeAttackHandler() {
    hook_core::Initialize(*this, &AttackHandler::hookGunHandler);
}

CommonView* HookGunHandler::Robot() const {
    return hook_core::RobotOf(attackHandler);
}

void HookGunHandler::ResetHookRotation() {
    hook_core::RestPose(gView.get());
}

// A null robot does nothing here; a deliberate miss has to come through the other overload.
void HookGunHandler::Shoot(CommonView* targetCView, int shootNum) {
    if (targetCView) hook_core::ShootAt(*this, *targetCView, shootNum);
}

void HookGunHandler::Shoot(engine::Transform* /*target*/, int /*shootNum*/) {
    hook_core::ShootMiss(*this);
}

// Handles the way out only. The return is not a call with isThrow false: CompleteThrow winds the
// chain back itself.
void HookGunHandler::ToggleTheHook(bool isThrow, engine::Transform* targetPos, float toggleTime) {
    if (!isThrow) return;
    CommonView* robot = Robot();
    if (!robot) return;
    isUpdateHookRotation = true;
    const bool thrown = reach_core::ThrowFor(*this, &HookGunHandler::CompleteThrow, *robot, targetPos,
                                             toggleTime, Ease::OutQuart);
    // Nothing flies, so nothing would ever complete: a caught-target attack ends here; a miss ends by its
    // hook-time routine.
    if (!thrown && currentTargetCommonView) CloseAttack();
}

void HookGunHandler::CompleteThrow(float toggleTime) {
    CommonView* robot = Robot();
    CommonView* target = currentTargetCommonView.get();
    // The callbacks below run later, when this component may be gone, so they hold this reference
    // and test it before use.
    engine::Ref<HookGunHandler> self(this);
    // Judged when the throw ends and not when it starts, because the target's state can change
    // while the chain is out.
    const bool pull = robot && target && reach_core::CanStrike(*target);
    if (pull) {
        engine::Transform* me = robot->transform();
        target->DoAttackPause(me->position(), true);
        // The victim ends one forward vector in front of the thrower. With a toggleTime of 0.5 it
        // travels for 0.35 s while the head returns in 0.4 s, so it arrives just before the chain
        // is home. toggleTime must exceed 0.15 for the pull to have a positive duration.
        engine::tween::Move(target->transform(), me->position() + me->forward(), toggleTime - 0.15f)
            .SetEase(Ease::InOutQuad)
            .SetId(this)
            .OnComplete([self] {
                if (self) self->OnPulledIn();
            });
    } else if (robot && robot->playerAnim) {
        robot->playerAnim->SetTrigger("idle");
    }
    // A remembered target whose shield came on during the throw is let go once the chain is back.
    std::function<void()> back;
    if (!pull && target)
        back = [self] {
            if (self) self->CloseAttack();
        };
    // back stays empty for a pull, since the attack must remain open until the punch routine
    // closes it.
    reach_core::Retract(gView.get(), toggleTime - 0.1f, Ease::InOutQuad, std::move(back));
}

void HookGunHandler::OnPulledIn() {
    isOpponentInClose = true;
    StartRoutine(StartDeadPunch());
}

// The punch pose comes first, the blow 0.45 s later and the closing 0.2 s after that, 0.65 s in
// all.
engine::Routine HookGunHandler::StartDeadPunch() {
    if (CommonView* robot = Robot(); robot && robot->playerAnim) robot->playerAnim->SetBool("punch", true);
    co_await engine::Wait(0.45f);
    if (attackHandler) attackHandler->DoDeadPunch();
    co_await engine::Wait(0.2f);
    CloseAttack();
}

void HookGunHandler::ReleaseVictim() {
    CommonView* victim = currentTargetCommonView.get();
    CommonView* robot = Robot();
    if (!victim || !victim->isAttackPause) return;
    // Without a health handler the holder is an empty reference, which the next test takes as held
    // by nobody else, so the victim is released.
    const auto& holder = victim->healthHandler ? victim->healthHandler->attackBy : engine::Ref<CommonView>{};
    if (holder && holder.get() != robot) return;  // another robot has hold of it now
    victim->ReleaseAttackPause();
}

// The order matters: ReleaseVictim reads currentTargetCommonView and so must run before it is
// cleared. SetAttackDone comes last, when this weapon's own state is already reset.
void HookGunHandler::CloseAttack() {
    isUpdateHookRotation = false;
    CommonView* robot = Robot();
    if (robot && robot->playerAnim) {
        robot->playerAnim->ResetTrigger("Shoot");
        robot->playerAnim->SetBool("punch", false);
    }
    ResetHookRotation();
    // A punch that could not land (the victim protected by its boost spin) must not leave it frozen.
    ReleaseVictim();
    currentTargetCommonView = nullptr;
    if (attackHandler) attackHandler->SetAttackDone();
}

// Kill finds the pull through the id CompleteThrow gave it, which is this component.
void HookGunHandler::OnDisable() {
    // The routines and the pull stop with this component; its victim must not stay held.
    engine::tween::Kill(this);
    ReleaseVictim();
}

engine::Routine HookGunHandler::PlayHookAnimation() {
    return hook_core::HookTime(*this);
}

void HookGunHandler::OnUpdate() {
    if (isUpdateHookRotation) reach_core::FollowAim(gView.get(), currentTargetCommonView.get(), Robot());
}

engine::Routine HookGunHandler::ResetAttackIn(float resetTime) {
    return reach_core::EndAttackIn(attackHandler, resetTime);
}

engine::Routine HookGunHandler::StartHookSequence() {
    engine::Ref<HookGunHandler> self(this);
    return hook_core::HookSequence(attackHandler, isOpponentInClose, [self] {
        if (!self) return;
        self->isOpponentInClose = false;
        self->CloseAttack();
    });
}

void HookGunHandler::DoHookGunBoost() {
    StartRoutine(DoBoost());
}

engine::Routine HookGunHandler::DoBoost() {
    return hook_core::HookBoost(TypeName(), Robot(), gView, hookBoostCounter, shootedBullet, boostShootSpeed);
}

}  // namespace game
