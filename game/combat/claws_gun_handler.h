#pragma once
// The claws: a three-shot burst from the model in the left hand; the second shot throws the claw on a
// stretching arm, the third ends the attack. A robot the claw lands on unshielded (or boosting) takes 150 and
// is knocked back to twice its distance. The boost raises a blade out of the ground under the robot.
#include <vector>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace game {

class AttackHandler;
class BulletView;
class CommonView;
class GunView;

class ClawsGunHandler : public engine::Behaviour {
    ENGINE_COMPONENT(ClawsGunHandler)
public:
    GunModule thisGunModule = GunModule::claws;
    float gunReloadTime = 1.5f;  // handed to the fire control, which uses its own
    float gunDamage = 120;       // kept by the fire control; a strike deals its own 150
    engine::Ref<AttackHandler> attackHandler;
    engine::Ref<CommonView> currentTargetCommonView;  // the robot the claw was thrown at
    engine::Ref<engine::Transform> shootPoint;        // the arm's length is measured from here
    engine::Ref<GunView> gView;                       // this robot's model copy
    bool isInitialize = false;
    bool isSetGunInRightHand = false;
    bool isUpdateHookRotation = false;  // from a throw to its completion: arm and head follow the aim
    bool isBoostRunning = false;        // a boost blade is up
    bool isOpponentInClose = false;
    float shootSpeed = 7;
    float boostShootSpeed = 4;
    engine::Vector3 directin;
    std::vector<engine::Ref<BulletView>> shootedBullet;
    int hookBoostCounter = 0;

    // Once only: takes the slot, mounts the model in the left hand, the robot's animation and wide sensing.
    void InitializeAttackHandler();
    // One shot of the burst at a robot: shot 2 throws, shot 3 ends the attack.
    void Shoot(CommonView* targetCView, int shootNum);
    // One shot of the burst at a point: shot 2 throws there, shot 3 ends the attack.
    void Shoot(engine::Transform* target, int shootNum);
    // One boost shot: a blade out of the ground, unless one is up.
    void DoClawGunBoost();
    void ResetHookRotation();
    // The throw at targetPos taking toggleTime seconds; nothing with isThrow false.
    void ToggleTheClaw(bool isThrow, engine::Transform* targetPos, float toggleTime);

    engine::Routine DoBoost();
    // Ends the attack after resetTime.
    engine::Routine ResetAttackIn(float resetTime);
    // The robot of this weapon's fire control, or null.
    CommonView* Robot() const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void CompleteThrow(float toggleTime);
};

}  // namespace game
