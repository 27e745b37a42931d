#pragma once
// A robot's fire control: reload, the opponents' own wait before firing, the burst of shots 0.1 s apart
// through the weapon of the robot's kind, the end of an attack and the hook's finishing punch.
#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace game {

class BoomerangGunHandler;
class ClawsGunHandler;
class CommonView;
class HookGunHandler;
class LaserGunHandler;
class PoisonStrikeGunHandler;
class SiFiGunHandler;

class AttackHandler : public engine::Behaviour {
    ENGINE_COMPONENT(AttackHandler)
public:
    engine::Ref<CommonView> commonView;  // the robot's hub, written by the hub at creation
    // Weapon slots, filled by the weapon component of that kind as it initialises; one robot fills one.
    engine::Ref<LaserGunHandler> laserGunHandler;
    engine::Ref<SiFiGunHandler> sifiGunHandler;
    engine::Ref<PoisonStrikeGunHandler> poisonStrikeGunHandler;
    engine::Ref<HookGunHandler> hookGunHandler;
    engine::Ref<ClawsGunHandler> clawsGunHandler;
    engine::Ref<BoomerangGunHandler> boomerangGunHandler;
    float currentGunReloadingTime = 0.5f;  // reload time now in force, seconds
    float maxGunReloadingTime = 0.7f;
    float minGunReloadingTime = 0.5f;
    float gunDamage = 0;                              // damage per hit of the robot's weapon
    bool isGunInitialize = false;                     // nothing fires before a weapon initialised
    float deltaTimeCounter = 0;                       // seconds counted toward the reload
    engine::Ref<CommonView> currentTargetCommonView;  // target of the attack being prepared or fired
    bool isShooting = false;                          // a burst routine runs
    float waitTime = 0;                               // the opponent's current wait before firing
    float waitCounter = 0;                            // seconds of it waited so far

    // Called once by the weapon component as it initialises; reloadTime has no effect.
    void InitializeGun(float reloadTime, float damage, GunModule gunModule);
    // Starts an attack: turn, "Shoot" trigger, burst. Refused while dead, attacking or (player) reloading.
    void GetReadyToFire();
    // One shot of the burst, numbered from 1; only the burst routine calls it.
    void Shoot(int shootNumber);
    // One boost shot of the equipped weapon (the player's boost spin).
    void ShootBoost();
    // Ends the attack; each weapon calls it when its attack is over. The boost spin's hold stays.
    void SetAttackDone();
    // The hook finisher: throws the target away and kills it through the damage intake.
    void DoDeadPunch();
    // Drops the weapon model of a dead robot.
    void LooseTheGun();
    void InitializeCommonView(CommonView* cView);
    // No effect (kept for the hook's initialisation).
    void UpdateGunRoloadingTime(float min, float max);
    // No effect.
    void ClearTargetCommonView();

    // Shots in one burst of a weapon kind.
    static int ShotsPerAttack(GunModule kind);
    // The burst: shots 1..N, each 0.1 s of game time after the previous one; it stops when the robot dies.
    engine::Routine DoFireSequence();

    float GetMinWait() const { return minWait; }
    float GetMaxWait() const { return maxWait; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // One shot through a weapon slot: at the current target, else at the robot's default shoot point.
    template <class Gun>
    void ShootWith(const engine::Ref<Gun>& gun, int shootNumber);
    // One boost shot through a laser-family weapon slot.
    template <class Gun>
    void BoostWith(const engine::Ref<Gun>& gun, void (Gun::*boostShot)());
    // The level's difficulty as a fraction clamped to [0, 1]; 0 (logged) without a level controller.
    float Difficulty() const;

    float minWait = 0.5f;  // bounds of an opponent's wait before it fires
    float maxWait = 3.5f;
};

}  // namespace game
