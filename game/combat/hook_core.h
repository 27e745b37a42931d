#pragma once
// What the hook and its older boomerang variant share: the robot's "hookTime" animation routines and the
// boost shot of two bullets from the player's hook boost list.
#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "game/combat/attack_handler.h"
#include "game/combat/common_view.h"
#include "game/combat/gun_view.h"
#include "game/combat/reach_core.h"

namespace game {
class BulletView;
}

namespace game::hook_core {

// The throw times: at a robot's aim point, and the miss at the robot's own default point.
inline constexpr float kCatchThrow = 0.35f;
inline constexpr float kMissThrow = 0.175f;

// The reach family's initialisation (slot null for none), then the fire control's reload times; once only.
template <class Gun>
void Initialize(Gun& gun, engine::Ref<Gun> AttackHandler::*slot) {
    if (gun.isInitialize) return;
    reach_core::Initialize(gun, slot);
    if (gun.attackHandler) gun.attackHandler->UpdateGunRoloadingTime(1.5f, 2);
}

// The robot of attack's fire control, or null.
CommonView* RobotOf(const engine::Ref<AttackHandler>& attack);
// Head and chain of gView to their rest rotations.
void RestPose(GunView* gView);

// The shot at a robot: rest pose, then the miss form when target refuses it, else aim and the catch throw.
// True when the catch throw was made.
template <class Gun>
bool ShootAt(Gun& gun, CommonView& target, int shootNum) {
    gun.ResetHookRotation();
    if (reach_core::RefusesShot(target)) {
        gun.Shoot(static_cast<engine::Transform*>(nullptr), shootNum);
        return false;
    }
    reach_core::TakeAim(gun.gView.get(), gun.currentTargetCommonView, target, gun.Robot());
    gun.ToggleTheHook(true, target.targetPoint.get(), kCatchThrow);
    return true;
}

// The miss: rest pose, arm shown, the hook-time routine (which ends the attack, whatever becomes of the
// throw) and a throw at the robot's default shoot point. Logged without a robot.
template <class Gun>
void ShootMiss(Gun& gun) {
    CommonView* robot = gun.Robot();
    if (!robot) {
        engine::Debug::LogErrorf("{}: shot without a fire control", gun.TypeName());
        return;
    }
    gun.ResetHookRotation();
    reach_core::ShowArm(gun.gView.get(), true);
    gun.StartRoutine(gun.PlayHookAnimation());
    gun.ToggleTheHook(true, robot->defaultShootPoint.get(), kMissThrow);
}

// Sets robot's "hookTime" animation float (nothing without a robot or animator).
void SetHookTime(const CommonView* robot, float value);
// Resets robot's "Shoot" trigger (nothing without a robot or animator).
void ResetShootTrigger(const CommonView* robot);

// The miss path's "hookTime" run: it climbs for just over half a second of scaled time, then the gun's
// aiming stops and its attack ends with the rest pose.
template <class Gun>
engine::Routine HookTime(Gun& gun) {
    float e = 0;
    SetHookTime(gun.Robot(), 0);
    while (e <= 0.5f) {
        e += engine::Time::deltaTime;
        SetHookTime(gun.Robot(), e * 2 / 3);
        co_await engine::NextFrame();
    }
    gun.isUpdateHookRotation = false;
    ResetShootTrigger(gun.Robot());
    if (gun.attackHandler) gun.attackHandler->SetAttackDone();
    SetHookTime(gun.Robot(), 0);
    gun.ResetHookRotation();
}

// An older pull sequence driven by "hookTime" (the player's stick held 1 s): it waits for the gun's
// isOpponentInClose, punches once 0.3 s into its second run and ends with close.
engine::Routine HookSequence(engine::Ref<AttackHandler> attack, const bool& isOpponentInClose,
                             std::function<void()> close);

// One boost shot: two bullets of the player's hook boost list, counter its next entry, launched along the
// shooter's forward at speed from the model's first boost point, one frame end apart. Logged and stopped
// (by `who`) when the shooter, the player controller or a bullet is missing.
engine::Routine HookBoost(const char* who, engine::Ref<CommonView> shooter, engine::Ref<GunView> gView,
                          int& counter, std::vector<engine::Ref<BulletView>>& shootedBullet, float speed);

}  // namespace game::hook_core
