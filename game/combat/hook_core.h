#pragma once
// What the hook and its older boomerang variant share: the robot's "hookTime" animation routines and the
// boost shot of two bullets from the player's hook boost list.
#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "game/combat/attack_handler.h"
#include "game/combat/common_view.h"
#include "game/combat/gun_view.h"

namespace game {
class BulletView;
}

namespace game::hook_core {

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
