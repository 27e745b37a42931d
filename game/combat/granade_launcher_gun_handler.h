#pragma once
// The grenade launcher: a spray of weak bullets from four points and, as shot 2 of a burst, a grenade lobbed
// onto its landing point. It fires as the other launcher does, with its own kind, slot and model.
#include <vector>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace game {

class AttackHandler;
class BulletView;
class CommonView;
class GunView;

class GranadeLauncherGunHandler : public engine::Behaviour {
    ENGINE_COMPONENT(GranadeLauncherGunHandler)
public:
    GunModule thisGunModule = GunModule::granadeLauncher;
    float gunReloadTime = 1.5f;  // handed to the fire control, which uses its own
    float gunDamage = 1;         // per spray bullet; a grenade deals 300
    float shootSpeed = 8;        // the spray bullets' speed
    float boostShootSpeed = 4;   // read by nothing
    bool isSetGunInRightHand = true;
    engine::Ref<AttackHandler> attackHandler;
    engine::Ref<GunView> gView;  // this robot's model copy
    bool isInitialize = false;
    std::vector<engine::Ref<BulletView>> shootedBullet;  // not used
    // Target of the last shot aimed at a robot: the next low grenade lands on it; every grenade clears it.
    engine::Ref<CommonView> currentTargetCommonView;
    // The model's launch points: 0 to 3 spray, 4 a low grenade's landing, 5 a high grenade's landing.
    std::vector<engine::Ref<engine::Transform>> shootPoint;
    bool toggleBoost = false;  // written around a boost shot's second grenade; read by nothing

    // Once only: takes the fire-control slot, mounts the model, takes its points and the aim marker.
    void InitializeAttackHandler();
    // Shot shootNum of a burst at a robot: 2 lobs a grenade onto it, any other sprays only at it.
    void Shoot(CommonView* targetCView, int shootNum);
    // Shot shootNum at a point: 2 lobs a low or high grenade, any other sprays four bullets.
    void Shoot(engine::Transform* target, int shootNum, bool isHighRange);
    // Runs DoBoost.
    void DoShotBoost();
    // One boost shot: a spray, then a low and a high grenade at the frame's end.
    engine::Routine DoBoost();
    // A spray bullet's launch at the end of the frame; from shot 2 on it ends the attack.
    engine::Routine WaitAndShoot(engine::Ref<BulletView> bullet, engine::Ref<engine::Transform> point,
                                 int shootNum);
    // One grenade onto a low or high landing point.
    engine::Routine LaunchGranade(bool isHighRange);

protected:
    void OnStart() override;
};

}  // namespace game
