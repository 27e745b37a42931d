#pragma once
// Runs a projectile once a weapon has launched it: missile steering, range limits, the hit rules of every
// trigger contact, the crossbow arrow's late hit, and the reset and hand-back to the pool.
#include "engine/core/core.h"

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class CommonView;

class BulletView : public engine::Behaviour {
    ENGINE_COMPONENT(BulletView)
public:
    engine::Ref<CommonView> playerCommonView;  // the shooter; set at every shot, cleared at restock
    engine::Ref<CommonView> targetCommonView;  // the only robot it may hit; empty = any but the shooter
    float damage = 10;                         // overwritten by every shot
    bool isShoot = false;                      // in flight
    float minDistFromTarget = 0.07f;           // read by nothing
    bool isImpacted = false;                   // hit, blocked or absorbed: no more hits or flight
    engine::Ref<engine::Rigidbody> bulletRb;   // the projectile's body, on its own object
    float backForce = 70;                      // factor of a hit's push
    engine::Ref<engine::MeshRenderer> bulletRenderer;         // hidden on impact, shown at restock
    engine::Ref<engine::GameObject> trailRenderer;            // hidden while placed, shown at launch
    bool isThisHook = false;                                  // never hits a robot, no restock on contact
    bool isThisBoostBullet = false;                           // boost push, range and damage report
    bool isDontDistroy = false;                               // never restocked by contact, hit or range
    bool isThisCrossBowBullet = false;                        // sticks and hits late
    bool isThisBoomerangBullet = false;                       // excluded from missile steering
    engine::Vector3 initialShootPos{-1, -1, -1};              // boost range origin; (-1, -1, -1) = none
    bool isThisMissile = false;                               // flies along its nose and steers
    float directionSpeed = 1;                                 // largest turn of one steering step, degrees
    float missileMoveSpeed = 5;                               // speed along the nose
    engine::Ref<engine::Transform> missileTarget;             // homed on when there is no target robot
    engine::Ref<engine::ParticleSystem> blastParticle;        // played by a destroy with blast
    bool isReadyForRestock = false;                           // a restock routine runs for this flight
    engine::Ref<engine::GameObject> m_CrossBowArrowParticle;  // the arrow's hit effect

    // Blast (optional) and hand back: at once, or after 1 s with the renderer hidden.
    void DestroyThisBullet(bool isBlastParticle, bool isInstantDestroy);
    // Resets the projectile after waitTime seconds of game time and hands it back to the pool.
    engine::Routine ResetBulletPropertyAndRestock(float waitTime);
    // A stuck arrow's hit, 0.5 s after it stuck.
    engine::Routine KillEnemyDelayedForCrossBow(engine::Ref<CommonView> commonView,
                                                engine::Ref<engine::Collider> collision);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // The first request of a flight fixes when the projectile goes back; later ones do nothing.
    void RequestRestock(float waitTime);
    // Turns the body toward point by at most directionSpeed degrees.
    void SteerToward(const engine::Vector3& point);
    // Push and damage of a hit on victim through collider other.
    void HitRobot(CommonView& victim, engine::Collider& other);
    void HideRenderer();

    bool isStuck_ = false;  // an arrow riding in its victim: detached again at restock
};

}  // namespace game
