#pragma once
// The hub of every fighting robot: state flags, health, aim points, target, generation data and the links
// to the sibling components that do the work. Everything that acts on a robot reaches it through here.
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "game/combat/animation_type.h"
#include "game/combat/boost_type.h"
#include "game/combat/gun_module.h"
#include "game/combat/robot_generational_parts.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class Ragdoll;
class Rigidbody;
}  // namespace engine

namespace game {

class AnimationTrigger;
class AttackHandler;
class AttackPusleHandler;
class HealthHandler;
class ModuleHandler;
class Part;
class PlayerView;
class ScoreHandler;

class CommonView : public engine::Behaviour {
    ENGINE_COMPONENT(CommonView)
public:
    CommonView();

    engine::Ref<engine::Rigidbody> playerRb;       // the robot's body
    engine::Ref<engine::Ragdoll> currentRagdoll;   // the current generation's rig
    engine::Ref<engine::Animator> playerAnim;      // the current generation's animator
    float boostTime = 3;                           // seconds one boost pickup lasts
    float tmpShieldTime = 0;                       // running shield duration
    float tmpSpeedTime = 0;                        // running speed duration
    engine::Ref<engine::GameObject> shieldEffect;  // shown while the shield is up
    engine::Ref<engine::ParticleSystem> shieldParticle;
    engine::Ref<engine::GameObject> speedEffect;  // shown while the speed boost runs
    bool isShieldOn = false;
    bool isHiSpeedMode = false;
    bool isShootingBoost = false;                       // the player's boost spin fires: no damage taken
    engine::Ref<engine::Transform> playerBossSpawnPos;  // where the big robot stands at the level's end
    engine::Ref<AnimationTrigger> animationTrigger;     // event receiver on the current animator's object
    int currentGeneration = 0;                          // 0 to 2
    std::vector<RobotGenerationalParts> generationalPartsList;  // one record per generation
    std::vector<int> assembledPartIndx;                         // suit set worn per body slot
    engine::Ref<AttackPusleHandler> attackPusleHandler;         // sensing on a child object
    engine::Ref<engine::Transform> targetPoint;                 // what others aim at
    engine::Ref<engine::Transform> rightGunHolderParent;
    engine::Ref<engine::Transform> leftGunHolderParent;
    engine::Ref<engine::Transform> sholderGunHolderParent;
    engine::Ref<engine::GameObject> playerCameraTargetRefObj;  // follow and look-at target of the cameras
    GunModule thisPlayerGunModule = GunModule::laserGun;       // written by AttackHandler::InitializeGun
    bool isThisAssemblyRobot = false;                          // the assembly-screen robot
    std::vector<engine::Ref<CommonView>> opponentsInAttackRangeNew;  // the current target: zero or one
    engine::Ref<engine::Rigidbody> ragdollRbForImpact;  // takes hit pushes; parts scatter around it
    engine::Ref<engine::Collider> playererCollider;     // found at creation
    engine::Ref<engine::ParticleSystem> deadExplosion;  // played at death
    int runAnimationHash = 0;                           // hash of "Run"
    int hookTimer = 0;                                  // hash of "hookTime"
    bool isAttackPause = false;                         // held by an attacker (hooked)
    engine::Ref<AttackHandler> attackHandler;
    engine::Ref<HealthHandler> healthHandler;
    engine::Ref<ScoreHandler> scoreHandler;
    engine::Ref<ModuleHandler> moduleHandler;
    engine::Ref<PlayerView> playerView;                  // wandering and the snap turn before an attack
    int noOfPartsToUpgradeGeneration = 12;               // kills per generation
    int generationalPartCounter = 0;                     // kills counted toward the next generation
    float totalHealth = 100;                             // current health
    bool isPlayerDead = false;                           // set once at death
    bool isAttacking = false;                            // an attack is under way: no new one, no walking
    bool isGettingAttacked = false;                      // the player's boost spin runs: stand still
    engine::Ref<engine::Transform> collectedPartHolder;  // carried parts hide under it
    std::vector<engine::Ref<Part>> collectedPartsList;   // the parts the robot carries, dropped at death
    engine::Ref<engine::ParticleSystem> partCollectParticle;  // template of the collection sparks
    engine::Ref<engine::Transform> particleSystemHolder;      // parent of the spark copies
    std::vector<engine::Ref<engine::ParticleSystem>> partColliectParticleList;  // spark copies, reused
    engine::Ref<engine::ParticleSystem> generationUpdateParticleSystem;
    std::vector<engine::Ref<engine::ParticleSystem>> partAssembleParticleList;  // six, by body slot
    engine::Ref<engine::GameObject> deadCrack;                                  // ground crack shown at death
    engine::Ref<engine::ParticleSystem> leftLegParticle;
    engine::Ref<engine::ParticleSystem> rightLegParticle;
    engine::Ref<engine::Transform> defaultShootPoint;  // fired at when there is no target
    float deadCounter = 3;                             // seconds a dead robot stays visible at most

    // Marks the robot as the player's; the fight page calls it. Always true.
    bool SetThisAsMainPlayer();
    bool GetIsThisMainPlayer() const { return isThisMainPlayer; }
    // Run/idle switch: only idle and run act, and only when the "Run" bool changes.
    void UpdateAnimation(AnimationType type);
    // Holds the robot facing attackDirection (a world point); the hook calls it on its target.
    void DoAttackPause(engine::Vector3 attackDirection, bool isReducePinPower);
    void ReleaseAttackPause();
    // Collection sparks of the player's robot, pooled under particleSystemHolder.
    void PlayPartCollectParticle();

    // The death; only HealthHandler::ReduceHealth calls it. bulletPos (-1, -1, -1) = a hit without position.
    void OnDead(CommonView* killedBy, engine::Vector3 bulletPos, bool isThisBoostBullet);
    // The death clip's "DeadNow" event: drop what the robot carries and hide it.
    void UpdateRagdollForDead();
    // Drops the carried parts toward nextTarget and hides the robot.
    void LooseSuiteSet(CommonView* nextTarget);
    // A random point on y = 0 spread evenly over the disc of radius 1 around the ragdoll body.
    engine::Vector3 GetPosition() const;

    // A boost pickup's grant: starts the timed boost, or lengthens a running one of that kind by boostTime.
    // gun and none grant nothing.
    void GetBoost(BoostType boostType);
    // The timed boost on this robot: flag and effect up, game time counted against the running length
    // (which GetBoost may lengthen meanwhile), then both down.
    engine::Routine BoostToggle(BoostType boostType);

    // Shows generation 0 (isInitial) or grows into the next one (at most 2) with the worn suit sets, the
    // weapon model, rig, animator, holders and dust moved over. Does nothing in generation 2.
    void UpdateGeneration(bool isInitial);
    // Counts one kill of this robot; every noOfPartsToUpgradeGeneration-th grows it. Dead robots don't count.
    void CheckToUpdateGeneration();
    // With isAddSefeParts, adds a hidden carried copy of every worn suit part to collectedPartsList.
    void UpdateCollectedPartList(bool isAddSefeParts);
    // Plays the assembly sparks of body slot indx (torso 0, hand 1, leg 2, helmet 3); other values do
    // nothing.
    void PlayAssembleParticle(int indx);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // Hides every suit part object of every suit set of the current generation.
    void HideCurrentSuitParts();
    // Shows or hides the sensing child (stops and starts target sensing).
    void SetSensingActive(bool active);
    // Turns the root about the vertical axis toward a world point, keeping pitch and roll.
    void FaceAboutVertical(const engine::Vector3& point);
    // Moves the weapon model (the holder's first child) to the next generation's holder and takes it over.
    void MoveWeaponModel(engine::Ref<engine::Transform>& holder, const engine::Ref<engine::Transform>& next);

    bool isThisMainPlayer = false;        // the player's robot (set on the scene's assembly robot)
    bool isKinematicBeforePause = false;  // restored when an attack pause ends
    engine::Tween shieldCloseTween_;      // the shield's closing shrink; a new shield ends it first
};

}  // namespace game
