#pragma once
// What every weapon component repeats: its set-up on the robot (fire-control slot, model copy in the
// holder, the first level's player damage) and the launch of one pooled projectile at an aim point. The
// weapon classes share no base; each keeps the common fields and calls these.
#include <vector>

#include "engine/core/core.h"
#include "game/combat/attack_handler.h"
#include "game/combat/bullet_puller.h"
#include "game/combat/bullet_view.h"
#include "game/combat/common_view.h"
#include "game/combat/gun_module.h"
#include "game/combat/gun_view.h"

namespace game::gun_core {

// A copy of the model template of kind under the robot's right or left holder, at the holder's pose; null
// (logged by `who`) when the registry, the assembly controller or the template is missing.
GunView* MountModel(const char* who, GunModule kind, CommonView& robot, bool rightHand);
// The same under holder (named holderName in the log when it is missing).
GunView* MountModelIn(const char* who, GunModule kind, CommonView& robot, engine::Transform* holder,
                      const char* holderName);
// True when the player's robot plays level number 1, where its weapon hits harder.
bool IsFirstLevelPlayer(const CommonView& robot);
// The damage of the first level's player.
inline constexpr float kFirstLevelPlayerDamage = 120;

// Steps every weapon shares before its model: once only, the fire-control slot, the fire control's weapon
// kind and damage (no slot when slot is null). The robot, or null when already initialised or (logged)
// without a fire control.
template <class Gun>
CommonView* Register(Gun& gun, engine::Ref<Gun> AttackHandler::*slot) {
    if (gun.isInitialize) return nullptr;
    gun.isInitialize = true;
    gun.attackHandler = gun.gameObject()->template GetComponent<AttackHandler>();
    if (!gun.attackHandler || !gun.attackHandler->commonView) {
        engine::Debug::LogErrorf("{}: no fire control with a robot on {}", gun.TypeName(),
                                 gun.gameObject()->name);
        return nullptr;
    }
    AttackHandler& attack = *gun.attackHandler;
    if (slot) attack.*slot = &gun;  // older weapons kept beside the family take no slot
    attack.InitializeGun(gun.gunReloadTime, gun.gunDamage, gun.thisGunModule);
    return attack.commonView.get();
}

// The family's initialisation: once only; registers gun in its slot, initialises the fire control, mounts
// the model in the hand and takes its muzzle; with firstLevelDamage, the first level's player hits harder.
// Missing set-up data is logged and leaves the weapon unable to fire.
template <class Gun>
void Initialize(Gun& gun, engine::Ref<Gun> AttackHandler::*slot, bool firstLevelDamage = true) {
    CommonView* robot = Register(gun, slot);
    if (!robot) return;
    gun.gView = MountModel(gun.TypeName(), gun.thisGunModule, *robot, gun.isSetGunInRightHand);
    if (gun.gView) gun.shootPoint = gun.gView->shootPoint;
    if (firstLevelDamage && IsFirstLevelPlayer(*robot)) {
        gun.gunDamage = kFirstLevelPlayerDamage;
        gun.attackHandler->gunDamage = kFirstLevelPlayerDamage;
    }
}

// A fresh inactive projectile of template's tag from the pool; null (logged by `who`) without a template,
// a pool or a BulletView on it.
BulletView* TakeProjectile(const char* who, engine::GameObject* original);

// Entry index of list, or null (logged by `who`, naming the list) when the index is outside it or the
// entry is gone: set-up data too short for what a shot asks of it.
template <class T>
T* Entry(const char* who, const std::vector<engine::Ref<T>>& list, int index, const char* listName) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Debug::LogErrorf("{}: {} has no entry {} (it holds {})", who, listName, index, list.size());
        return nullptr;
    }
    T* entry = list[index].get();
    if (!entry) engine::Debug::LogErrorf("{}: entry {} of {} is gone", who, index, listName);
    return entry;
}

// One placed projectile of a shot, not yet launched.
struct PlacedShot {
    engine::Ref<BulletView> view;
    engine::Ref<engine::GameObject> object;
};

// Takes a projectile from the pool for gView's projectile template (hiding the one in the model), aims it
// from muzzle at aim, arms it for shooter (and target, when given) and shows it with the muzzle flash.
// Empty (logged by `who`) when the model, its projectile template, the muzzle or the pool is missing.
PlacedShot PlaceShot(const char* who, GunView* gView, engine::Transform* muzzle, AttackHandler& attack,
                     CommonView* target, engine::Transform& aim);

// The launch at the end of the frame: back to the muzzle, speed toward the aim's current position (zero
// when the muzzle sits on it), trail on; the third shot of a burst ends the attack. aimAtShot stands in for
// an aim destroyed since the shot.
engine::Routine WaitAndLaunch(engine::Ref<BulletView> shot, engine::Ref<engine::Transform> aim,
                              engine::Vector3 aimAtShot, engine::Ref<engine::Transform> muzzle, float speed,
                              engine::Ref<AttackHandler> attack, int shootNum);

// The shot of a one-muzzle weapon (the laser family, shotgun, crossbow) at a robot (target set) or at a
// point; the weapon's WaitAndShoot launches it.
template <class Gun>
void LaserShoot(Gun& gun, CommonView* target, engine::Transform* aim, int shootNum) {
    if (!aim) return;
    if (!gun.attackHandler) {
        engine::Debug::LogErrorf("{}: shot without a fire control", gun.TypeName());
        return;
    }
    if (target) gun.currentTargetCommonView = target;
    PlacedShot shot =
        PlaceShot(gun.TypeName(), gun.gView.get(), gun.shootPoint.get(), *gun.attackHandler, target, *aim);
    if (!shot.view) {
        // A weapon that cannot fire still ends its attack, so the robot is not left attacking for ever.
        if (shootNum >= 3) gun.attackHandler->SetAttackDone();
        return;
    }
    gun.StartRoutine(gun.WaitAndShoot(shot.view, aim, shot.object, shootNum));
}

// Takes entry `counter` of the player's boost beams for a boost shot of attack's robot, advancing counter at
// once (two shots of one frame never share a beam), arms it (300, no range rule, never restocked) and
// stands it at gView's first boost point. Empty, logged by `who`, past the list's end or when the beam,
// the list or the boost point is missing.
engine::Ref<BulletView> PlaceBoostBeam(const char* who, GunView* gView, AttackHandler& attack, int& counter);
// The placed beam stands at the boost point (placed again at the frame's end, as the robot turns on) for
// 0.5 s of game time, then is switched off. An empty beam ends at once.
engine::Routine StandBoostBeam(engine::Ref<BulletView> beam, engine::Ref<GunView> gView);

// One boost shot of a laser-family weapon (its DoBoost): one beam of its own, standing about half a second.
template <class Gun>
engine::Routine LaserBoost(Gun& gun) {
    if (gun.gView && gun.gView->buttletObj) gun.gView->buttletObj->SetActive(false);
    gun.shootedBullet.clear();
    engine::Ref<BulletView> beam;
    if (gun.attackHandler)
        beam = PlaceBoostBeam(gun.TypeName(), gun.gView.get(), *gun.attackHandler, gun.laserBoostCounter);
    else
        engine::Debug::LogErrorf("{}: boost shot without a fire control", gun.TypeName());
    if (beam) gun.shootedBullet.push_back(beam);
    return StandBoostBeam(beam, gun.gView);
}

}  // namespace game::gun_core
