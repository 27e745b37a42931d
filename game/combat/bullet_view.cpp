/*
 * Carries a projectile from its flight to its return to the pool. While isShoot is set and
 * isImpacted is not, OnUpdate moves missiles and checks the range, and OnTriggerEnter sorts
 * contacts into walls, the missile impact layer, absorbed shots, sticking arrows and plain hits.
 * The ways to end a flight meet in RequestRestock, whose routine resets the state and hands the
 * object back. The launch itself, with isShoot and the two robots, is set from outside.
 */
#include "game/combat/bullet_view.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/combat/bullet_puller.h"
#include "game/combat/common_view.h"
#include "game/combat/health_handler.h"
#include "game/combat/no_position.h"
#include "game/combat/wall_stop.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr int kRobotLayer = 7;
constexpr int kMissileImpactLayer = 17;
constexpr float kArenaRange = 12;
constexpr float kBoostRange = 4.5f;
}  // namespace

// The reset leaves the flag set, so an idle object ignores restock requests until it is activated
// for its next flight.
void BulletView::OnEnable() {
    isReadyForRestock = false;
}

void BulletView::OnStart() {
    directionSpeed = 1;
    // Drawn here and not in the reset, so a pooled missile keeps its speed from flight to flight.
    missileMoveSpeed = engine::Random::Range(4.f, 6.f);
    if (!m_CrossBowArrowParticle)
        m_CrossBowArrowParticle = engine::GameObject::Create("CrossBowArrowParticle");
    m_CrossBowArrowParticle->SetActive(false);
}

// A first contact asks for 1.5 s, so the 1 s asked for by a robot hit during the same contact
// changes nothing.
void BulletView::RequestRestock(float waitTime) {
    if (!isReadyForRestock) StartRoutine(ResetBulletPropertyAndRestock(waitTime));
}

void BulletView::HideRenderer() {
    if (bulletRenderer) bulletRenderer->SetEnabled(false);
}

// With directionSpeed at 1 and the point 90 degrees off, one call turns the body by 1 degree. Both
// callers raise directionSpeed before each call, so a missile curves harder the longer it flies.
void BulletView::SteerToward(const Vector3& point) {
    if (!bulletRb) return;
    Vector3 to = point - transform()->position();
    Quaternion current = bulletRb->rotation();
    Quaternion look = Quaternion::LookRotation(to, Vector3::up());
    bulletRb->MoveRotation(Quaternion::RotateTowards(current, look, directionSpeed));
}

void BulletView::OnUpdate() {
    if (!isShoot || isImpacted) return;
    if (isThisMissile && bulletRb) {
        bulletRb->SetVelocity(transform()->forward() * missileMoveSpeed);
        // Homes on a plain transform only when there is no target robot; OnFixedUpdate steers
        // toward robots, so the two never steer in the same flight state.
        if (!targetCommonView && missileTarget && !isThisBoomerangBullet) {
            directionSpeed += engine::Time::fixedDeltaTime * 10;
            SteerToward(missileTarget->position());
        }
    }
    const Vector3 pos = transform()->position();
    const bool noStartPoint = IsNoPosition(initialShootPos);
    // The distance is taken from the world origin, not from the shooter: a projectile at (9, 0, 9)
    // is about 12.7 away and goes back. A boost bullet with a start point is measured from that
    // point instead, against 4.5.
    if (pos.magnitude() >= kArenaRange && !isDontDistroy && (!isThisBoostBullet || noStartPoint))
        RequestRestock(0);
    if (isThisBoostBullet && !noStartPoint && (pos - initialShootPos).magnitude() >= kBoostRange)
        RequestRestock(0);
}

void BulletView::OnFixedUpdate() {
    if (!isThisMissile || !targetCommonView || isThisBoomerangBullet) return;
    directionSpeed += engine::Time::deltaTime * 10;
    CommonView& target = *targetCommonView;
    if (target.targetPoint) SteerToward(target.targetPoint->position());
    // The target stays set until the reset, so this may repeat on later steps; RequestRestock
    // drops the repeats.
    if (target.isPlayerDead) DestroyThisBullet(false, true);
}

void BulletView::OnTriggerEnter(engine::Collider& other) {
    // Comes before the sorting below because the wall branch makes no request of its own and
    // relies on this one.
    if (!isThisHook && !isDontDistroy && !isReadyForRestock) RequestRestock(1.5f);
    if (!isShoot || isImpacted) return;

    engine::GameObject* hit = other.gameObject();
    if (hit->layer == kWallLayer) {
        isImpacted = true;
        HideRenderer();  // keeps flying unseen until its restock
        return;
    }
    if (isThisMissile && hit->layer == kMissileImpactLayer) {
        isImpacted = true;
        if (other.transform()->childCount() > 0)
            if (auto* impact =
                    other.transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>())
                impact->Play();
        HideRenderer();
        RequestRestock(1);
        return;
    }
    if (hit->layer != kRobotLayer) return;
    CommonView* victim = hit->GetComponent<CommonView>();
    if (!victim || victim == playerCommonView.get() || isThisHook) return;
    // Robots other than the target are passed through: isImpacted stays false and the flight goes
    // on, though the restock begun above keeps running.
    if (targetCommonView && victim != targetCommonView.get()) return;

    // Projectiles marked isDontDistroy skip this branch and so hit through a shield or boost.
    if ((victim->isShieldOn || victim->isShootingBoost) && !isDontDistroy) {
        RequestRestock(1);
        isImpacted = true;  // absorbed: deals nothing, keeps flying visibly until the restock
        return;
    }
    if (isThisCrossBowBullet) {
        if (m_CrossBowArrowParticle) m_CrossBowArrowParticle->SetActive(true);
        // A boost arrow does not stick; it falls through to the immediate hit below.
        if (!isThisBoostBullet) {
            if (bulletRb) {
                bulletRb->isKinematic = true;
                bulletRb->transform()->SetParent(other.transform(), true);
                // Records the parenting so that the late hit or the reset, whichever comes first,
                // undoes it.
                isStuck_ = true;
            }
            StartRoutine(KillEnemyDelayedForCrossBow(victim, &other));
            return;
        }
    }
    isImpacted = true;
    HideRenderer();
    HitRobot(*victim, other);
    if (!isDontDistroy) RequestRestock(1);
}

void BulletView::HitRobot(CommonView& victim, engine::Collider& other) {
    if (victim.ragdollRbForImpact) {
        // A boost push has the fixed strength backForce, against the collider's forward. The other
        // push grows with the offset between the two positions: 0.5 apart at a backForce of 70
        // gives 35.
        Vector3 push = isThisBoostBullet
                           ? -(other.transform()->forward() * backForce)
                           : (other.transform()->position() - transform()->position()) * backForce;
        victim.ragdollRbForImpact->AddForce(push, engine::ForceMode::Impulse);
    }
    if (victim.healthHandler)
        victim.healthHandler->ReduceHealth(playerCommonView.get(), damage, transform()->position(),
                                           isThisBoostBullet);
}

engine::Routine BulletView::KillEnemyDelayedForCrossBow(engine::Ref<CommonView> commonView,
                                                        engine::Ref<engine::Collider> collision) {
    // The 1.5 s restock begun at the contact outlasts this wait, so the hit lands first unless an
    // earlier restock was already due.
    co_await engine::Wait(0.5f);
    engine::Transform* body = bulletRb ? bulletRb->transform() : transform();
    body->SetParent(nullptr);
    isStuck_ = false;
    body->SetPosition(Vector3::zero());
    isImpacted = true;
    if (bulletRb) bulletRb->isKinematic = true;
    HideRenderer();
    // Both are held as Refs, so the hit is skipped if the robot or its collider was destroyed
    // during the wait.
    if (commonView && collision) HitRobot(*commonView, *collision);
    if (!isDontDistroy) RequestRestock(1);
    if (isThisCrossBowBullet && m_CrossBowArrowParticle) m_CrossBowArrowParticle->SetActive(false);
}

void BulletView::DestroyThisBullet(bool isBlastParticle, bool isInstantDestroy) {
    if (isBlastParticle && blastParticle) blastParticle->Play();
    if (isInstantDestroy) {
        RequestRestock(0);
    } else {
        HideRenderer();
        RequestRestock(1);
    }
}

// Nothing after the deactivation may wait: it ends the object's pending routines, so a reset that
// paused there would never reach the pool.
engine::Routine BulletView::ResetBulletPropertyAndRestock(float waitTime) {
    isReadyForRestock = true;
    co_await engine::Wait(waitTime);
    gameObject()->SetActive(false);  // also ends a pending late arrow hit
    // A grenade's turn and jump would go on moving the object once the pool hands it out again.
    engine::tween::Kill(transform());
    // An arrow restocked while it rides in its victim would stay under it, inactive with it or dragged
    // along, and never fly again from the pool.
    if (isStuck_) {
        (bulletRb ? bulletRb->transform() : transform())->SetParent(nullptr, true);
        isStuck_ = false;
    }
    if (bulletRenderer) bulletRenderer->SetEnabled(true);
    isShoot = false;
    isImpacted = false;
    targetCommonView = nullptr;
    playerCommonView = nullptr;
    if (isThisMissile) {
        missileTarget = nullptr;
        // Drops the turn rate built up in this flight, which would otherwise make the next one
        // steer sharply from the start.
        directionSpeed = 1;
        if (bulletRb) bulletRb->isKinematic = false;
    }
    // Last, because from here on the pool may hand the object to another shooter. Without a pool
    // the object just stays inactive.
    if (BulletPuller::Instance) BulletPuller::Instance->RestockToPull(gameObject(), -1);
}

}  // namespace game
