#pragma once
// The poison strike: fires as the laser does, with its own model and bolts.
#include <vector>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace game {

class AttackHandler;
class BulletView;
class CommonView;
class GunView;

class PoisonStrikeGunHandler : public engine::Behaviour {
    ENGINE_COMPONENT(PoisonStrikeGunHandler)
public:
    GunModule thisGunModule = GunModule::poisonStrike;
    float gunReloadTime = 1.5f;  // handed to the fire control, which uses its own
    float gunDamage = 35;        // per projectile; the first level's player deals more
    engine::Ref<AttackHandler> attackHandler;
    engine::Ref<CommonView> currentTargetCommonView;  // robot of the latest shot aimed at a robot
    engine::Ref<engine::Transform> shootPoint;        // the muzzle of this robot's model copy
    engine::Ref<GunView> gView;                       // this robot's model copy
    bool isInitialize = false;
    float shootSpeed = 7;
    bool isSetGunInRightHand = true;
    std::vector<engine::Ref<BulletView>> shootedBullet;  // the boost beam of the current boost step
    engine::Ref<engine::GameObject> boostLaser;
    int laserBoostCounter = 0;  // next entry of the player's boost beams

    // Once only: takes the fire-control slot, mounts the model and sets the robot's weapon kind.
    void InitializeAttackHandler();
    // One shot of a burst at a robot's aim point; nothing without a target.
    void Shoot(CommonView* targetCView, int shootNum);
    // One shot of a burst at a point; the projectile may hit any robot but its shooter.
    void Shoot(engine::Transform* target, int shootNum);
    // Launches a placed projectile at the end of the frame; the third shot ends the attack.
    engine::Routine WaitAndShoot(engine::Ref<BulletView> buletView, engine::Ref<engine::Transform> target,
                                 engine::Ref<engine::GameObject> bul, int shootNum);
    // One boost shot of the player's spin: runs DoBoost on this component.
    void DoLaserBoostShoot();
    // The boost shot: the next of the player's boost beams stands at the boost point for about 0.5 s.
    engine::Routine DoBoost();

protected:
    void OnStart() override;
};

}  // namespace game
