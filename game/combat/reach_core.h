#pragma once
// What the hook, claws and boomerang share: their set-up on the robot (no first-level damage, the model's
// own casing hidden, the robot animated by the model's controller), the throw of the head on a stretching
// arm, its return, the per-frame aim, the knock-back strike and the stick hold of the player's throws.
#include <functional>
#include <optional>

#include "engine/core/core.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/combat/attack_handler.h"
#include "game/combat/common_view.h"
#include "game/combat/gun_core.h"
#include "game/combat/gun_view.h"

namespace game::reach_core {

// The arm's length for a throw over distance: halved from generation 1 on, whose robots are larger.
float ArmLength(float distance, int generation);
// True when a shot finds target shielded or shooting its boost: the shot takes its miss form.
bool RefusesShot(const CommonView& target);
// True when a throw completing on target may strike it: no shield, or its boost is running.
bool CanStrike(const CommonView& target);

// Hides the renderer of the model's drop collider and gives the robot's animator the model's controller
// (logged by `who` when either is missing).
void TakeModel(const char* who, GunView* gView, CommonView& robot);

// The reach family's initialisation: once only, no first-level damage step.
template <class Gun>
void Initialize(Gun& gun, engine::Ref<Gun> AttackHandler::*slot) {
    if (gun.isInitialize) return;
    gun_core::Initialize(gun, slot, false);
    if (gun.attackHandler && gun.attackHandler->commonView)
        TakeModel(gun.TypeName(), gun.gView.get(), *gun.attackHandler->commonView);
}

// The rest pose: the head's and (when given) the arm's local rotation.
void RestPose(GunView* gView, const engine::Vector3& headEuler, std::optional<engine::Vector3> armEuler);
// Shows or hides the arm.
void ShowArm(GunView* gView, bool show);

// The throw from muzzle to where aim is now, in seconds: the head flies there in world space and the arm
// stretches to ArmLength; done runs when the arm's stretch completes. Returns false (logged, done not run)
// when the model, its head or arm, the muzzle or the aim is missing.
bool Throw(const char* who, GunView* gView, engine::Transform* muzzle, engine::Transform* aim, int generation,
           float seconds, engine::Ease ease, std::function<void()> done);
// Brings the arm back to its rest length and the head to its local origin in seconds (the tweening
// default ease unless one is given); done runs when the arm is back.
void Retract(GunView* gView, float seconds, std::optional<engine::Ease> ease,
             std::function<void()> done = {});
// Turns arm and head to look from the arm toward aim; a direction of zero length keeps the last pose.
void AimAlong(GunView* gView, const engine::Vector3& aim);

// Turns robot about the vertical axis to face point, keeping pitch and roll; none when point is above.
void FaceAboutVertical(engine::Transform& robot, const engine::Vector3& point);
// The claws' and boomerang's strike: flash at the target's aim point, its death effect let go, knocked to
// twice its distance from the thrower in 0.8 s, turned to face the thrower, 150 damage without a position.
void Knockback(CommonView& thrower, CommonView& target, GunView* gView);
inline constexpr float kStrikeDamage = 150;

// The claws' and boomerang's boost blade: rises out of the ground under robot in 0.2 s, stands one frame and
// 1.7 s where it rose, then sinks in 0.5 s and hides; sinking runs as the sinking starts. The arm hides. A
// missing blade or robot is logged and only sinking runs.
engine::Routine RaiseBlade(const char* who, engine::Ref<engine::GameObject> blade,
                           engine::Ref<CommonView> robot, engine::Ref<GunView> gView,
                           std::function<void()> sinking);
// The blade's size for a robot of local scale x.
float BladeScale(float robotScaleX);

// Holds the stick for seconds when robot is the player's (nothing without an input controller).
void HoldPlayerInput(const CommonView& robot, float seconds);

// Turns off robot's wide sensing, which the claws and boomerang do without (nothing without a robot).
void NarrowSensing(CommonView* robot);

// The throw at a robot: the arm shows, target is remembered in remembered and told robot attacks it.
void TakeAim(GunView* gView, engine::Ref<CommonView>& remembered, CommonView& target, CommonView* robot);

// The claws' throw times and the stick holds of their throws, at a robot and at a point.
inline constexpr float kClawRobotThrow = 0.175f;
inline constexpr float kClawPointThrow = 0.12f;
inline constexpr float kClawRobotHold = 0.6f;
inline constexpr float kClawPointHold = 0.3f;
template <class Gun>
void ClawPointShot(Gun& gun, engine::Transform* target, int shootNum, bool showArm);

// Throw (above) from the gun's muzzle for its robot, calling complete(toggleTime) on the gun when the arm is
// out while the gun still exists.
template <class Gun>
bool ThrowFor(Gun& gun, void (Gun::*complete)(float), const CommonView& robot, engine::Transform* aim,
              float toggleTime, engine::Ease ease) {
    engine::Ref<Gun> self(&gun);
    return Throw(gun.TypeName(), gun.gView.get(), gun.shootPoint.get(), aim, robot.currentGeneration,
                 toggleTime, ease, [self, complete, toggleTime] {
                     if (self) (self.get()->*complete)(toggleTime);
                 });
}

// The claws' and boomerang's arrival: Knockback when thrower and target are there and target CanStrike.
void StrikeOnArrival(CommonView* thrower, CommonView* target, GunView* gView);

// While a throw flies: arm and head follow the target's aim point, or robot's default one without a target.
void FollowAim(GunView* gView, const CommonView* target, const CommonView* robot);

// The boost shot, unless one is up: starts the gun's DoBoost.
template <class Gun>
void StartBoost(Gun& gun) {
    if (gun.isBoostRunning) return;
    gun.isBoostRunning = true;
    gun.StartRoutine(gun.DoBoost());
}
// RaiseBlade with blade out of the player controller (when there is one), isBoostRunning cleared as it sinks.
template <class Gun>
engine::Routine RaiseBoostBlade(Gun& gun, CommonView* robot, engine::Ref<engine::GameObject> blade) {
    engine::Ref<Gun> self(&gun);
    return RaiseBlade(gun.TypeName(), std::move(blade), robot, gun.gView, [self] {
        if (self) self->isBoostRunning = false;
    });
}

// The claws' burst shot at a robot: shot 2 throws at it (the arm shown, or hidden for showArm false), shot 3
// ends the attack; a shielded or boosting robot turns the shot into the point form. The player's stick is
// held after shots 2 and 3.
template <class Gun>
void ClawShot(Gun& gun, CommonView* targetCView, int shootNum, bool showArm) {
    if (!targetCView) return;
    gun.ResetHookRotation();
    CommonView* robot = gun.Robot();
    if (!robot) return;
    if (RefusesShot(*targetCView)) {
        ClawPointShot(gun, robot->defaultShootPoint.get(), shootNum, showArm);
        return;
    }
    if (shootNum == 1) return;
    if (shootNum == 2) {
        TakeAim(gun.gView.get(), gun.currentTargetCommonView, *targetCView, robot);
        ShowArm(gun.gView.get(), showArm);
        gun.ToggleTheClaw(true, targetCView->targetPoint.get(), kClawRobotThrow);
    } else if (shootNum == 3) {
        gun.attackHandler->SetAttackDone();
    }
    HoldPlayerInput(*robot, kClawRobotHold);
}
// The claws' burst shot at a point: the target is forgotten, shot 2 throws there, shot 3 ends the attack.
template <class Gun>
void ClawPointShot(Gun& gun, engine::Transform* target, int shootNum, bool showArm) {
    gun.currentTargetCommonView = nullptr;
    if (shootNum == 1) return;
    CommonView* robot = gun.Robot();
    if (!robot) return;
    if (shootNum == 2) {
        gun.ResetHookRotation();
        ShowArm(gun.gView.get(), showArm);
        gun.ToggleTheClaw(true, target, kClawPointThrow);
    } else if (shootNum == 3) {
        gun.attackHandler->SetAttackDone();
    }
    HoldPlayerInput(*robot, kClawPointHold);
}

// Lets victim go after seconds when holder still holds it: the older reach weapons freeze the robots they
// reach but have no blow that would free them.
engine::Routine ReleaseHoldIn(engine::Ref<CommonView> victim, engine::Ref<CommonView> holder, float seconds);

// Ends the attack held in slot after resetTime (nothing when the slot is empty by then).
engine::Routine EndAttackIn(const engine::Ref<AttackHandler>& slot, float resetTime);

}  // namespace game::reach_core
