#pragma once
// The player's boost: every collected part charges the meter on the fight page; a full meter shows the boost
// button, whose release spins the robot once round in sixteen steps firing seventeen boost shots of its
// weapon while the opponents stand still. Also keeps the pools of pre-made boost projectiles the weapons'
// boost shots take from.
#include <vector>

#include "engine/core/core.h"

namespace engine {
class CameraOffset;
}

namespace game {

class CommonView;
class PlayerView;

class PlayerController : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerController)
public:
    // Boost shots of one spin: one before the turns, one at the end of each of the sixteen turns.
    static constexpr int kBoostShots = 17;
    static constexpr int kSpinTurns = 16;
    static constexpr float kTurnDegrees = 22.5f;
    static constexpr int kFirstThreshold = 8;  // parts to the first boost
    static constexpr int kThresholdStep = 4;   // more parts needed after each release
    static constexpr float kPullBack = 12;     // how far the follow camera backs off for the spin

    engine::Ref<PlayerView> playerView;            // the assembly robot's, set on the scene
    engine::Ref<CommonView> mainPlayerCommonView;  // the player's robot in the arena
    int numOfPartsToBoost = kFirstThreshold;       // parts needed for the next boost
    int partCounter = 0;                           // parts collected toward it
    bool isBoostRunning = false;                   // the spin runs
    // Boost projectile templates and the parents of their pooled copies.
    engine::Ref<engine::GameObject> lasetGunBoostBullet;
    engine::Ref<engine::GameObject> crossGunBoostBullet;
    engine::Ref<engine::GameObject> shotGunBoostBullet;
    engine::Ref<engine::GameObject> hookGunBoostBullet;
    engine::Ref<engine::GameObject> missileGunBoostBullet;
    // The claws' boost blade and the boomerang's boost object: scene objects raised under the robot.
    engine::Ref<engine::GameObject> clawBoostBlade;
    engine::Ref<engine::GameObject> boomerangGunBoostBullet;
    engine::Ref<engine::Transform> laserGunBulletHolder;
    engine::Ref<engine::Transform> shotGunBulletHolder;
    engine::Ref<engine::Transform> hookGunBulletHolder;
    engine::Ref<engine::Transform> boostBulletHoder;
    // The pools. The laser, sci-fi and poison weapons take laserboostBulletList[laserBoostCounter].
    std::vector<engine::Ref<engine::GameObject>> laserboostBulletList;
    std::vector<engine::Ref<engine::GameObject>> shootGunBoostBulletList;
    std::vector<engine::Ref<engine::GameObject>> hookBoostBulletList;
    std::vector<engine::Ref<engine::GameObject>> missileBulletList;

    // Adds collected parts to the meter (1 per part the player's robot collects; 0 to redraw it).
    void UpdatePartCounter(int addition);
    // Shows or hides the fight page's boost button.
    void SetReadyToReleaseBoost(bool isActive);
    // The boost button: starts the spin, raises the next threshold and empties the meter. A release while
    // a spin runs is ignored.
    void DoReleaseBoost();
    // Rewinds the boost counter of the player's weapon.
    void ResetBoostGun();
    // Refills the pool of the player's weapon kind.
    void ReloadBoostBullet();
    // Refills one pool by its boost ammunition number: idle copies are reused, more are made when too few
    // are idle, and copies still in flight stay (behind the others) until their shot switches them off.
    void FillUpAllBullet(int gunNo);
    // One boost shot: the robot's "boost" bool on, and the weapon's boost shot.
    void DoShoot();

protected:
    // Development runs: the "u" key shows the boost button.
    void OnUpdate() override;

private:
    // The follow camera's offset extension; empty without cameras.
    static engine::Ref<engine::CameraOffset> FollowOffset();
    // Pull back, one shot, sixteen turns each ending in a shot, hold, return; the robot is held and the
    // opponents stand still throughout.
    engine::Routine BoostSpin(engine::Ref<CommonView> robot);
    // Marks every living opponent as standing still during the spin (or lets them go).
    void HoldOpponents(bool isHeld) const;
};

}  // namespace game
