/*
 * Launches volleys of missiles from the launch points of the shoulder model. Both Shoot forms go
 * to Launch, which takes one projectile per point, fills in its data and starts WaitAndShoot,
 * where the missile is placed, shown and armed at the end of the frame. A boost shot goes its own
 * way: DoBoost gives each missile an aim point from the player controller and spreads the volley
 * over successive frame ends. InitializeAttackHandler must have succeeded first, or shots are
 * refused with a logged error.
 */
#include "game/combat/missile_gun_handler.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/gun_core.h"
#include "game/control/controller.h"
#include "game/control/player_controller.h"

namespace game {

using engine::Debug;
using engine::Quaternion;
using engine::Transform;

namespace {
constexpr float kBoostDamage = 300;
constexpr int kLastBoostStart = 25;  // a boost shot starting beyond this entry starts again at 0

// A missile placed at point, looking along it, armed and flying (without a speed of its own).
void Arm(BulletView& missile, const Transform& point) {
    missile.transform()->SetPositionAndRotation(point.position(), Quaternion::LookRotation(point.forward()));
    if (missile.bulletRb) {
        // A kinematic body ignores forces and velocity, so this has to be off before the missile
        // can fly; without gravity it does not sink on the way.
        missile.bulletRb->isKinematic = false;
        missile.bulletRb->useGravity = false;
    }
    if (missile.trailRenderer) missile.trailRenderer->SetActive(true);
}
}  // namespace

void MissileGunHandler::OnStart() {
    InitializeAttackHandler();
}

void MissileGunHandler::InitializeAttackHandler() {
    CommonView* robot = gun_core::Register(*this, &AttackHandler::missileGunHandler);
    if (!robot) return;
    // The model hangs under the shoulder holder, so isSetGunInRightHand is not consulted here.
    gView = gun_core::MountModelIn(TypeName(), thisGunModule, *robot, robot->sholderGunHolderParent.get(),
                                   "shoulder");
    if (gView) shootPoint = gView->multiShootPoint;
}

void MissileGunHandler::Shoot(CommonView* targetCView, int shootNum) {
    if (!targetCView) return;
    currentTargetCommonView = targetCView;
    Launch(targetCView, shootNum);
}

// The point is tested but not passed on: two different points give the same volley.
void MissileGunHandler::Shoot(Transform* target, int shootNum) {
    if (!target) return;
    Launch(nullptr, shootNum);
}

void MissileGunHandler::Launch(CommonView* target, int shootNum) {
    if (!attackHandler || !gView) {
        Debug::LogError("MissileGunHandler: shot of a weapon that never set up");
        return;
    }
    if (gView->buttletObj) gView->buttletObj->SetActive(false);
    if (shootPoint.empty()) {
        // Without a launch point nothing flies; the attack still ends so the robot is not held for ever.
        Debug::LogError("MissileGunHandler: the weapon model has no launch points");
        if (shootNum >= 3) attackHandler->SetAttackDone();
        return;
    }
    for (const auto& point : shootPoint) {
        BulletView* missile = point ? gun_core::TakeProjectile(TypeName(), gView->buttletObj.get()) : nullptr;
        if (!missile) {
            // No WaitAndShoot will run for this point, so the end of the attack has to be reported
            // here. The report is made per launch point: with four points, the third shot calls
            // SetAttackDone four times, so that call has to bear repeats.
            if (shootNum >= 3) attackHandler->SetAttackDone();
            continue;
        }
        if (missile->trailRenderer) missile->trailRenderer->SetActive(false);
        missile->isThisMissile = true;
        missile->playerCommonView = attackHandler->commonView;
        if (target) missile->targetCommonView = target;
        missile->damage = attackHandler->gunDamage;
        missile->transform()->SetPosition(point->position());
        StartRoutine(WaitAndShoot(missile, point, shootNum));
    }
}

engine::Routine MissileGunHandler::WaitAndShoot(engine::Ref<BulletView> buletView,
                                                engine::Ref<Transform> point, int shootNum) {
    co_await engine::EndOfFrame();
    if (buletView && point) {
        BulletView& missile = *buletView;
        // The point is read again because the robot may have moved or turned since Launch. The
        // missile is placed before it is shown, so it does not appear at its old spot.
        missile.transform()->SetPositionAndRotation(point->position(),
                                                    Quaternion::LookRotation(point->forward()));
        missile.gameObject()->SetActive(true);
        if (gView && gView->flashParticle) gView->flashParticle->Play();
        missile.isShoot = true;
        Arm(missile, *point);
    }
    // Outside the test above, so the attack ends even if the missile or its launch point is gone
    // by now.
    if (shootNum >= 3 && attackHandler) attackHandler->SetAttackDone();
}

void MissileGunHandler::DoMissileBoostShoot() {
    StartRoutine(DoBoost());
}

engine::Routine MissileGunHandler::DoBoost() {
    isBoostRunning = true;
    if (!attackHandler || !attackHandler->commonView || !gView) {
        Debug::LogError("MissileGunHandler: boost shot of a weapon that never set up");
        co_return;
    }
    if (gView->boostBulletObj) gView->boostBulletObj->SetActive(false);
    engine::Ref<PlayerController> player = Controller::self ? Controller::self->playerController : nullptr;
    if (!player) {
        Debug::LogError("MissileGunHandler: boost shot without a player controller");
        co_return;
    }
    if (engine::GameObject* indicator = player->boostMissileIndicatorPos.get()) {
        // Switching the marker off and on makes it start afresh even when an earlier boost shot
        // left it showing.
        indicator->SetActive(false);
        indicator->transform()->SetPosition(attackHandler->transform()->position());
        indicator->SetActive(true);
    }
    // Tested once per boost shot, not per missile. With four launch points a shot starting at 24
    // uses entries 24 to 27 and leaves 28, so the next one starts at 0. The aim list must
    // therefore reach past entry 25 by the number of launch points less one.
    if (boostShootCounter > kLastBoostStart) boostShootCounter = 0;
    // The loop waits between entries, so it walks a copy that a change to shootPoint cannot
    // disturb.
    const std::vector<engine::Ref<Transform>> points = shootPoint;  // the routine outlives no entry
    for (const auto& point : points) {
        // Checked on each pass, since any of the three may disappear during the wait that ends the
        // previous one.
        if (!gView || !attackHandler || !player) co_return;
        Transform* aim = gun_core::Entry(TypeName(), player->missileBoostDefaultPosList, boostShootCounter,
                                         "the boost aim points");
        // Advances even when no missile can be taken, so each launch point uses up one aim entry.
        ++boostShootCounter;
        BulletView* missile =
            point && aim ? gun_core::TakeProjectile(TypeName(), gView->buttletObj.get()) : nullptr;
        if (missile) {
            missile->isThisMissile = true;
            missile->playerCommonView = attackHandler->commonView;
            missile->missileTarget = aim;
            missile->damage = kBoostDamage;
            Arm(*missile, *point);
            missile->gameObject()->SetActive(true);
            if (gView->flashParticle) gView->flashParticle->Play();
            missile->isShoot = true;
        }
        co_await engine::EndOfFrame();
    }
}

}  // namespace game
