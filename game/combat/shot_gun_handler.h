#pragma once
// The shotgun: three fast pellets a burst from the model in the right hand; its boost shot sends two boost
// pellets along the model's two boost points.
#include <vector>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace game {

class AttackHandler;
class BulletView;
class CommonView;
class GunView;

class ShotGunHandler : public engine::Behaviour {
    ENGINE_COMPONENT(ShotGunHandler)
public:
    GunModule thisGunModule = GunModule::shotGun;
    float gunReloadTime = 1.5f;  // handed to the fire control, which uses its own
    float gunDamage = 35;        // per pellet, for every robot on every level
    engine::Ref<AttackHandler> attackHandler;
    engine::Ref<CommonView> currentTargetCommonView;  // robot of the latest shot aimed at a robot
    engine::Ref<engine::Transform> shootPoint;        // the muzzle of this robot's model copy
    engine::Ref<GunView> gView;                       // this robot's model copy
    bool isInitialize = false;
    float shootSpeed = 8;       // launch speed of a burst's pellets
    float boostShootSpeed = 4;  // launch speed of the boost pellets
    bool isSetGunInRightHand = true;
    std::vector<engine::Ref<BulletView>> shootedBullet;  // the two boost pellets of the current boost shot
    int shotGunBoostBulletCounter = 0;                   // next entry of the player's shotgun boost list

    // Once only: takes the fire-control slot, mounts the model and sets the robot's weapon kind.
    void InitializeAttackHandler();
    // One shot of a burst at a robot's aim point; nothing without a target.
    void Shoot(CommonView* targetCView, int shootNum);
    // One shot of a burst at a point; the pellet may hit any robot but its shooter.
    void Shoot(engine::Transform* target, int shootNum);
    // Launches a placed pellet at the end of the frame; the third shot ends the attack.
    engine::Routine WaitAndShoot(engine::Ref<BulletView> buletView, engine::Ref<engine::Transform> target,
                                 engine::Ref<engine::GameObject> bul, int shootNum);
    // One boost shot of the player's boost spin.
    void DoShotGunBoost();
    // Its steps: two boost pellets from the player's list, launched at the end of the frame.
    engine::Routine DoBoost();

protected:
    void OnStart() override;
};

}  // namespace game
