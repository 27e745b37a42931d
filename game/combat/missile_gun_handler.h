#pragma once
// The missile pod on the robot's shoulder: every shot of a burst looses one missile from each launch point
// at once; the missiles steer themselves. Its boost shot looses one boost missile per launch point, one
// per frame end, at the player controller's boost aim points.
#include <vector>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace game {

class AttackHandler;
class BulletView;
class CommonView;
class GunView;

class MissileGunHandler : public engine::Behaviour {
    ENGINE_COMPONENT(MissileGunHandler)
public:
    GunModule thisGunModule = GunModule::missile;
    float gunReloadTime = 1.5f;  // handed to the fire control, which uses its own
    float gunDamage = 25;        // per missile of a burst
    engine::Ref<AttackHandler> attackHandler;
    engine::Ref<CommonView> currentTargetCommonView;         // robot of the latest shot aimed at a robot
    engine::Ref<GunView> gView;                              // this robot's model copy
    std::vector<engine::Ref<engine::Transform>> shootPoint;  // the launch points, one missile each
    bool isInitialize = false;
    int boostShootCounter = 0;    // next entry of the player controller's boost aim points
    bool isBoostRunning = false;  // set by a boost shot, cleared by the boost-gun reset; read by nothing
    float shootSpeed = 7;         // read by nothing: missiles fly at their own speed
    bool isSetGunInRightHand = true;
    std::vector<engine::Ref<BulletView>> shootedBullet;
    engine::Ref<engine::GameObject> boostLaser;
    int missileBoostBulletCounter = 0;
    bool isShootMissileNow = false;
    engine::Vector3 directionMissile{0, 1, 0};

    // Once only: takes the fire-control slot, mounts the model on the shoulder and takes its launch points.
    void InitializeAttackHandler();
    // One shot of a burst: a missile per launch point homing on targetCView; nothing without a target.
    void Shoot(CommonView* targetCView, int shootNum);
    // One shot of a burst at a point: missiles that keep their launch heading; nothing without target.
    void Shoot(engine::Transform* target, int shootNum);
    // Launches one placed missile at the end of the frame from its launch point; the third shot ends the
    // attack.
    engine::Routine WaitAndShoot(engine::Ref<BulletView> buletView, engine::Ref<engine::Transform> point,
                                 int shootNum);
    // One boost shot of the player's boost spin.
    void DoMissileBoostShoot();
    // Its steps: a boost missile per launch point, one per frame end.
    engine::Routine DoBoost();

protected:
    void OnStart() override;

private:
    // The shot's missiles from every launch point; target may be empty.
    void Launch(CommonView* target, int shootNum);
};

}  // namespace game
