#pragma once
// The boomerang: one shot throws the spinning blade from the model in the left hand on a stretching arm; the
// attack ends when the arm is back. A robot the blade lands on unshielded (or boosting) takes 150 and is
// knocked back to twice its distance. The boost raises the boomerang's boost object under the robot.
#include <vector>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace game {

class AttackHandler;
class BulletView;
class CommonView;
class GunView;

class BoomerangGunHandler : public engine::Behaviour {
    ENGINE_COMPONENT(BoomerangGunHandler)
public:
    GunModule thisGunModule = GunModule::boomerang;
    float gunReloadTime = 1.5f;  // handed to the fire control, which uses its own
    float gunDamage = 120;       // kept by the fire control; a strike deals its own 150
    engine::Ref<AttackHandler> attackHandler;
    engine::Ref<CommonView>
        currentTargetCommonView;  // the robot the blade was thrown at; forgotten when the arm is back
    engine::Ref<engine::Transform> shootPoint;  // the arm's length is measured from here
    engine::Ref<GunView> gView;                 // this robot's model copy
    bool isInitialize = false;
    bool isSetGunInRightHand = false;
    bool isUpdateHookRotation = false;  // from a throw to its completion
    bool isBoostRunning = false;        // a boost blade is up
    bool isOpponentInClose = false;
    float shootSpeed = 7;
    float boostShootSpeed = 4;
    engine::Vector3 directin;
    std::vector<engine::Ref<BulletView>> shootedBullet;
    int hookBoostCounter = 0;

    // Once only: takes the slot, mounts the model in the left hand, the robot's animation and wide sensing.
    void InitializeAttackHandler();
    // The burst's one shot at a robot: a throw; shielded or boosting robots get the point form.
    void Shoot(CommonView* targetCView, int shootNum);
    // The burst's one shot at a point: a throw there.
    void Shoot(engine::Transform* target, int shootNum);
    // One boost shot: the boost object out of the ground, unless it is up.
    void DoClawGunBoost();
    void ResetHookRotation();
    // The throw at targetPos taking toggleTime seconds; nothing with isThrow false.
    void ToggleTheClaw(bool isThrow, engine::Transform* targetPos, float toggleTime);

    engine::Routine DoBoost();
    // Ends the attack after resetTime.
    engine::Routine ResetAttackIn(float resetTime);

protected:
    void OnStart() override;

private:
    void CompleteThrow(float toggleTime);
    CommonView* Robot() const;
};

}  // namespace game
