#pragma once
// The hook: the model in the left hand throws its head on a stretching chain; a catch freezes the target,
// pulls it in front of the thrower and ends it with the fire control's finishing punch. A miss throws at
// the robot's own default point and comes straight back. Its boost shot fires two bullets straight ahead.
#include <vector>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace game {

class AttackHandler;
class BulletView;
class CommonView;
class GunView;

class HookGunHandler : public engine::Behaviour {
    ENGINE_COMPONENT(HookGunHandler)
public:
    GunModule thisGunModule = GunModule::hook;
    float gunReloadTime = 1.5f;  // handed to the fire control, which uses its own
    float gunDamage = 120;
    engine::Ref<AttackHandler> attackHandler;
    engine::Ref<CommonView> currentTargetCommonView;  // the robot being hooked
    engine::Ref<engine::Transform> shootPoint;        // the chain's length is measured from here
    engine::Ref<GunView> gView;                       // this robot's model copy
    bool isInitialize = false;
    float boostShootSpeed = 4;       // speed of the boost bullets
    bool isOpponentInClose = false;  // a pulled robot arrived in front of the thrower
    bool isSetGunInRightHand = false;
    bool isUpdateHookRotation = false;                   // chain and head follow the aim every frame
    std::vector<engine::Ref<BulletView>> shootedBullet;  // the boost bullet of the current boost step
    int hookBoostCounter = 0;                            // next entry of the player's hook boost bullets
    float shootSpeed = 7;
    engine::Vector3 directin;

    // Once only: takes the slot, mounts the model in the left hand and gives the robot its animation.
    void InitializeAttackHandler();
    // The burst's one shot at a robot: a throw that may catch it; shielded or boosting robots are missed.
    void Shoot(CommonView* targetCView, int shootNum);
    // The miss: a throw at the robot's default shoot point (target is not read).
    void Shoot(engine::Transform* target, int shootNum);
    // One boost shot: two boost bullets along the robot's forward.
    void DoHookGunBoost();
    // Head and chain to their rest rotations.
    void ResetHookRotation();
    // The throw at targetPos taking toggleTime seconds; nothing with isThrow false.
    void ToggleTheHook(bool isThrow, engine::Transform* targetPos, float toggleTime);

    engine::Routine PlayHookAnimation();
    engine::Routine StartDeadPunch();
    engine::Routine DoBoost();
    // Ends the attack after resetTime.
    engine::Routine ResetAttackIn(float resetTime);
    // An older pull sequence driven by "hookTime"; nothing starts it.
    engine::Routine StartHookSequence();
    // The robot of this weapon's fire control, or null.
    CommonView* Robot() const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    // The throw's completion: pull a catchable remembered target, else the "idle" trigger; the head returns.
    void CompleteThrow(float toggleTime);
    // The pulled robot arrived: the punch routine starts.
    void OnPulledIn();
    // The attack's closing steps; every ending of an attack comes here.
    void CloseAttack();
    // Lets the remembered target go when this robot still holds it.
    void ReleaseVictim();
};

}  // namespace game
