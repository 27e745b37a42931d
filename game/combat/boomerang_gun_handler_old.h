#pragma once
// The older boomerang, kept beside the hook it varies: its throw spins the head out and back without
// pulling or punching, a throw at a robot ends the attack at once and only freezes a robot it reaches
// still remembered. No robot is given it and the fire control keeps no slot for it.
#include <vector>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace game {

class AttackHandler;
class BulletView;
class CommonView;
class GunView;

class BoomerangGunHandler_OLD : public engine::Behaviour {
    ENGINE_COMPONENT(BoomerangGunHandler_OLD)
public:
    GunModule thisGunModule = GunModule::boomerang;
    float gunReloadTime = 1.5f;  // handed to the fire control, which uses its own
    float gunDamage = 120;
    engine::Ref<AttackHandler> attackHandler;
    engine::Ref<CommonView> currentTargetCommonView;
    engine::Ref<engine::Transform> shootPoint;  // the chain's length is measured from here
    engine::Ref<GunView> gView;                 // this robot's model copy
    bool isInitialize = false;
    float boostShootSpeed = 4;  // speed of the boost bullets
    bool isOpponentInClose = false;
    bool isSetGunInRightHand = false;
    bool isUpdateHookRotation = false;                   // set by a throw; nothing aims by it
    std::vector<engine::Ref<BulletView>> shootedBullet;  // the boost bullet of the current boost step
    int hookBoostCounter = 0;                            // next entry of the player's hook boost bullets
    float shootSpeed = 7;
    engine::Vector3 directin;

    // Once only: mounts the model in the left hand and gives the robot its animation (no fire-control slot).
    void InitializeAttackHandler();
    // A throw at a robot's aim point that ends the attack at once; shielded or boosting robots are missed.
    void Shoot(CommonView* targetCView, int shootNum);
    // The miss: a throw at the robot's default shoot point (target is not read).
    void Shoot(engine::Transform* target, int shootNum);
    // One boost shot: two boost bullets along the robot's forward.
    void DoHookGunBoost();
    // Head and chain to their rest rotations.
    void ResetHookRotation();
    // The spinning throw at targetPos taking toggleTime seconds; nothing with isThrow false.
    void ToggleTheHook(bool isThrow, engine::Transform* targetPos, float toggleTime);

    engine::Routine PlayHookAnimation();
    engine::Routine DoBoost();
    // Ends the attack after resetTime.
    engine::Routine ResetAttackIn(float resetTime);
    // An older pull sequence driven by "hookTime"; nothing starts it.
    engine::Routine StartHookSequence();
    // The robot of this weapon's fire control, or null.
    CommonView* Robot() const;

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    // The head comes back spinning; a remembered catchable robot is frozen where it stands.
    void CompleteThrow(float toggleTime);
    // The attack's closing steps.
    void CloseAttack();
    // Keeps the head at its throw tilt while turning it about its own z by one frame's spin.
    static void Spin(engine::Transform* head);
};

}  // namespace game
