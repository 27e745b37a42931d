/*
 * Shared steps for weapons that throw a head on a stretching arm, and for the boost blade. In a
 * GunView, hookObj is the head and buttletObj the arm; Throw moves the one while it stretches the
 * other, and Retract brings both back. These functions keep no state of their own: aim, hold and
 * damage live in the robots' CommonView and its handlers, chiefly attackBy, which TakeAim writes
 * and ReleaseHoldIn checks. Callers chain the steps through the done callbacks. The routines test
 * their references again after waiting, because robots and models can disappear meanwhile.
 */
#include "game/combat/reach_core.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/claw_boost_blade_view.h"
#include "game/combat/health_handler.h"
#include "game/combat/no_position.h"
#include "game/combat/wall_stop.h"
#include "game/control/controller.h"
#include "game/control/input_controller.h"

namespace game::reach_core {

using engine::Debug;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// The arm's local z scale when retracted, so a short stub remains rather than nothing.
constexpr float kArmRestLength = 0.1f;
// Below this squared length a direction has no heading to take.
constexpr float kNoDirection = 1e-10f;
}  // namespace

// The result is used as the arm's local z scale. For a distance of 6 it is 6 at generation 0 and 3
// from generation 1 on.
float ArmLength(float distance, int generation) {
    return generation >= 1 ? distance / 2 : distance;
}

// Differs from CanStrike for a robot in its boost: that robot refuses shots but can be struck,
// even with its shield on. A shield alone stops both.
bool RefusesShot(const CommonView& target) {
    return target.isShieldOn || target.isShootingBoost;
}

bool CanStrike(const CommonView& target) {
    return !target.isShieldOn || target.isShootingBoost;
}

void TakeModel(const char* who, GunView* gView, CommonView& robot) {
    if (!gView) return;  // the mount already logged it
    // Only the renderer is switched off, so the object and its collider stay active.
    if (gView->gunCollider) {
        if (auto* casing = gView->gunCollider->gameObject()->GetComponent<engine::MeshRenderer>())
            casing->SetEnabled(false);
    }
    // If either side is missing, the robot keeps the animation controller it has.
    if (!gView->playerAnimator)
        Debug::LogErrorf("{}: the weapon model has no robot animation", who);
    else if (!robot.playerAnim)
        Debug::LogErrorf("{}: {} has no animator to take the weapon's animation", who,
                         robot.gameObject()->name);
    else
        robot.playerAnim->SetController(gView->playerAnimator);
}

// Angles are local to each object's parent. Without armEuler the arm keeps its rotation.
void RestPose(GunView* gView, const Vector3& headEuler, std::optional<Vector3> armEuler) {
    if (!gView) return;
    if (gView->hookObj) gView->hookObj->transform()->SetLocalEulerAngles(headEuler);
    if (armEuler && gView->buttletObj) gView->buttletObj->transform()->SetLocalEulerAngles(*armEuler);
}

void ShowArm(GunView* gView, bool show) {
    if (gView && gView->buttletObj) gView->buttletObj->SetActive(show);
}

bool Throw(const char* who, GunView* gView, Transform* muzzle, Transform* aim, int generation, float seconds,
           engine::Ease ease, std::function<void()> done) {
    // On false nothing has started and done will not be called, so the caller has to finish the
    // attack itself.
    if (!gView || !gView->hookObj || !gView->buttletObj) {
        Debug::LogErrorf("{}: a throw without a weapon head or arm", who);
        return false;
    }
    if (!muzzle || !aim) {
        Debug::LogErrorf("{}: a throw without {}", who, muzzle ? "an aim" : "a muzzle");
        return false;
    }
    // Both ends are read once, at launch; the head flies to where the aim was then, even if the
    // target moves on.
    const Vector3 from = muzzle->position();
    const Vector3 to = aim->position();
    engine::tween::Move(gView->hookObj->transform(), to, seconds).SetEase(ease);
    const float length = ArmLength((to - from).magnitude(), generation);
    // Same duration and ease as the head's move, so arm and head travel in step. The callback
    // hangs on the arm's tween alone and therefore runs once.
    engine::tween::ScaleZ(gView->buttletObj->transform(), length, seconds)
        .SetEase(ease)
        .OnComplete(std::move(done));
    return true;
}

void Retract(GunView* gView, float seconds, std::optional<engine::Ease> ease, std::function<void()> done) {
    // Unlike Throw, a missing head or arm counts as already retracted: done runs at once, so a
    // chain waiting for it goes on.
    if (!gView || !gView->hookObj || !gView->buttletObj) {
        if (done) done();
        return;
    }
    engine::Tween arm = engine::tween::ScaleZ(gView->buttletObj->transform(), kArmRestLength, seconds);
    // The way back is in local space, to the parent's origin, so the head comes home even if the
    // robot has moved since the throw.
    engine::Tween head = engine::tween::LocalMove(gView->hookObj->transform(), Vector3::zero(), seconds);
    if (ease) {
        arm.SetEase(*ease);
        head.SetEase(*ease);
    }
    if (done) arm.OnComplete(std::move(done));
}

void AimAlong(GunView* gView, const Vector3& aim) {
    if (!gView || !gView->buttletObj) return;
    Transform* arm = gView->buttletObj->transform();
    // The direction starts at the arm, not the head; both then get this one world rotation so they
    // stay in line.
    const Vector3 dir = aim - arm->position();
    if (dir.sqrMagnitude() < kNoDirection) return;
    const Quaternion look = Quaternion::LookRotation(dir);
    arm->SetRotation(look);
    if (gView->hookObj) gView->hookObj->transform()->SetRotation(look);
}

// Changes yaw only and keeps the robot's pitch and roll. A point directly above or below gives no
// yaw, so the facing stays.
void FaceAboutVertical(Transform& robot, const Vector3& point) {
    const Vector3 to = point - robot.position();
    if (to.x * to.x + to.z * to.z < kNoDirection) return;
    const Vector3 euler = robot.eulerAngles();
    const float yaw = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
    robot.SetEulerAngles({euler.x, yaw, euler.z});
}

void Knockback(CommonView& thrower, CommonView& target, GunView* gView) {
    // Placed before the target starts to move, so the flash marks the point of impact. Without a
    // targetPoint it plays where it last stood.
    if (gView && gView->flashParticle) {
        if (target.targetPoint)
            gView->flashParticle->transform()->SetPosition(target.targetPoint->position());
        gView->flashParticle->Play();
    }
    // Detached first, so the effect is not carried along by the throw that follows.
    if (target.deadExplosion) target.deadExplosion->transform()->SetParent(nullptr);
    Transform* t = target.transform();
    // The end point doubles the distance between the two: a thrower at x = 0 and a target at x = 3
    // give x = 6, before walls shorten it. A hit from farther off thus throws farther.
    const Vector3 from = thrower.transform()->position();
    // The blow throws the target away from the thrower, but never through the arena's walls.
    const Vector3 to = from + (t->position() - from) * 2.f;
    // The clearance grows with the target's scale, so a bigger robot stops farther from the wall.
    engine::tween::Move(t, StopAtWalls(t->position(), to, kRobotWallClearance * t->lossyScale().x), 0.8f);
    FaceAboutVertical(*t, from);
    if (target.healthHandler)
        target.healthHandler->ReduceHealth(&thrower, kStrikeDamage, kNoPosition, false);
    else
        Debug::LogErrorf("{}: struck without a damage intake", target.gameObject()->name);
}

float BladeScale(float robotScaleX) {
    return engine::Mathf::Clamp(robotScaleX, 1.f, 1.3f);
}

// Raises the blade in 0.2 s, lets it stand until about 1.7 s have passed, then sinks it in 0.5 s.
// The sinking callback runs at once if the blade or robot is missing, so a caller that waits for
// it is not left hanging.
engine::Routine RaiseBlade(const char* who, engine::Ref<engine::GameObject> blade,
                           engine::Ref<CommonView> robot, engine::Ref<GunView> gView,
                           std::function<void()> sinking) {
    ShowArm(gView.get(), false);
    if (!blade || !robot) {
        Debug::LogErrorf("{}: a boost shot without {}", who, blade ? "the robot" : "its boost blade");
        if (sinking) sinking();
        co_return;
    }
    // The blade hurts robots for the robot that raised it.
    if (auto* edge = blade->GetComponent<ClawBoostBladeView>()) edge->playerCommonView = robot;
    Transform* t = blade->transform();
    const Vector3 at = robot->transform()->position();
    t->SetPosition(at);
    // Starts below the ground at y = -2 and rises to y = 0. The x and z are taken once, so the
    // blade stays where it was raised when the robot moves on.
    t->SetPosition({at.x, -2, at.z});
    const float s = BladeScale(robot->transform()->localScale().x);
    t->SetLocalScale({s, s, s});
    blade->SetActive(true);
    engine::tween::MoveY(t, 0, 0.2f);
    co_await engine::NextFrame();
    co_await engine::Wait(1.7f);
    // Called before the blade is tested again, so the caller hears of the end even if the blade
    // has gone during the wait.
    if (sinking) sinking();
    if (!blade) co_return;
    // The callback holds its own reference because the tween outlasts this routine.
    engine::Ref<engine::GameObject> sunk = blade;
    engine::tween::MoveY(blade->transform(), -1, 0.5f).OnComplete([sunk] {
        if (sunk) sunk->SetActive(false);
    });
}

void HoldPlayerInput(const CommonView& robot, float seconds) {
    // Opponents share the throw code, and their throws must not block the player's input.
    if (!robot.GetIsThisMainPlayer()) return;
    if (!Controller::self || !Controller::self->inputController) {
        Debug::LogWarning("A throw of the player without an input controller to hold");
        return;
    }
    Controller::self->inputController->HoldInput(seconds);
}

void NarrowSensing(CommonView* robot) {
    if (robot && robot->attackPusleHandler) robot->attackPusleHandler->ToggleFOV(false);
}

void TakeAim(GunView* gView, engine::Ref<CommonView>& remembered, CommonView& target, CommonView* robot) {
    ShowArm(gView, true);
    // Written through the caller's reference, so the caller still knows its target in later steps.
    remembered = &target;
    // Marks who has hold of the target; ReleaseHoldIn later compares this with its holder.
    if (target.healthHandler) target.healthHandler->attackBy = robot;
}

void StrikeOnArrival(CommonView* thrower, CommonView* target, GunView* gView) {
    // Tested on arrival, not at launch, so a shield raised while the head is in flight still stops
    // the blow.
    if (thrower && target && CanStrike(*target)) Knockback(*thrower, *target, gView);
}

void FollowAim(GunView* gView, const CommonView* target, const CommonView* robot) {
    // A target without a targetPoint does not fall back to the robot's default point; the arm then
    // keeps its direction.
    Transform* aim = nullptr;
    if (target)
        aim = target->targetPoint.get();
    else if (robot)
        aim = robot->defaultShootPoint.get();
    if (aim) AimAlong(gView, aim->position());
}

engine::Routine ReleaseHoldIn(engine::Ref<CommonView> victim, engine::Ref<CommonView> holder, float seconds) {
    co_await engine::Wait(seconds);
    if (!victim || !victim->isAttackPause) co_return;
    // With no attacker recorded the pause is lifted too, so a victim is not left held by nobody.
    const CommonView* by = victim->healthHandler ? victim->healthHandler->attackBy.get() : nullptr;
    if (by && by != holder.get()) co_return;  // another robot has hold of it now
    victim->ReleaseAttackPause();
}

// The slot is taken by reference and read only after the wait, so the Ref passed in must outlive
// the routine. If it is empty by then, nothing happens.
engine::Routine EndAttackIn(const engine::Ref<AttackHandler>& slot, float resetTime) {
    co_await engine::Wait(resetTime);
    if (slot) slot->SetAttackDone();
}

}  // namespace game::reach_core
