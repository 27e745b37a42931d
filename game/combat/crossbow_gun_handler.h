#pragma once
// The crossbow: three arrows a burst from the model in the right hand, aimed again and loosed a frame after
// the shot; an arrow sticks in the robot it hits and deals its damage half a second later. Its boost shot
// looses three ordinary arrows at the robot's default shoot point.
#include <vector>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace game {

class AttackHandler;
class BulletView;
class CommonView;
class GunView;

class CrossbowGunHandler : public engine::Behaviour {
    ENGINE_COMPONENT(CrossbowGunHandler)
public:
    GunModule thisGunModule = GunModule::crossbow;
    float gunReloadTime = 1.5f;  // handed to the fire control, which uses its own
    float gunDamage = 35;        // per arrow; the first level's player deals more
    engine::Ref<AttackHandler> attackHandler;
    engine::Ref<CommonView> currentTargetCommonView;  // robot of the latest shot aimed at a robot
    engine::Ref<engine::Transform> shootPoint;        // the muzzle of this robot's model copy
    engine::Ref<GunView> gView;                       // this robot's model copy
    bool isInitialize = false;
    float shootSpeed = 7;
    bool isSetGunInRightHand = true;
    std::vector<engine::Ref<BulletView>> shootedBullet;  // not used by the crossbow
    engine::Ref<engine::GameObject> boostLaser;          // not used by the crossbow
    int laserBoostCounter = 0;                           // not used by the crossbow

    // Once only: takes the fire-control slot, mounts the model and sets the robot's weapon kind.
    void InitializeAttackHandler();
    // One shot of a burst at a robot's aim point; nothing without a target.
    void Shoot(CommonView* targetCView, int shootNum);
    // One shot of a burst at a point; the arrow may hit any robot but its shooter.
    void Shoot(engine::Transform* target, int shootNum);
    // At the end of the frame the arrow is aimed again; one frame later it flies. The third shot ends the
    // attack.
    engine::Routine WaitAndShoot(engine::Ref<BulletView> buletView, engine::Ref<engine::Transform> target,
                                 engine::Ref<engine::GameObject> bul, int shootNum);
    // One boost shot: three arrows at the default shoot point, one at once and two at the frame's end.
    engine::Routine DoBoost();
    // Runs DoBoost; nothing else calls it.
    void DoLaserBoostShoot();

protected:
    void OnStart() override;
};

}  // namespace game
