/*
 * Runs a robot's attack cycle: reload, pick a target, fire a burst, reload again. OnUpdate counts
 * the reload and fires for opponents, while the main player's shots come through GetReadyToFire
 * from outside. That call takes the isAttacking lock on the shared CommonView and starts
 * DoFireSequence, whose timed Shoot calls pass the target to the weapon component matching the
 * current gun module. InitializeGun must run before OnUpdate does anything, and the lock holds
 * until SetAttackDone, DoDeadPunch or a new InitializeGun clears it.
 */
#include "game/combat/attack_handler.h"

#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/combat/boomerang_gun_handler.h"
#include "game/combat/claws_gun_handler.h"
#include "game/combat/common_view.h"
#include "game/combat/health_handler.h"
#include "game/combat/hook_gun_handler.h"
#include "game/combat/laser_gun_handler.h"
#include "game/combat/no_position.h"
#include "game/combat/player_view.h"
#include "game/combat/poison_strike_gun_handler.h"
#include "game/combat/si_fi_gun_handler.h"
#include "game/control/controller.h"
#include "game/control/level_controller.h"
#include "game/foundation/global_data.h"

namespace game {

using engine::Debug;
using engine::Random;
using engine::Vector3;

// Needs commonView set beforehand, since a missing hub takes the opponent branch. The player's
// range is overwritten, but an opponent's is increased by 0.6 on top of the existing values, so a
// second run would slow it further.
void AttackHandler::OnStart() {
    if (commonView && commonView->GetIsThisMainPlayer()) {
        maxGunReloadingTime = 0.7f;
        minGunReloadingTime = 0.5f;
    } else {
        maxGunReloadingTime += 0.6f;
        minGunReloadingTime += 0.6f;
    }
    isShooting = false;
}

float AttackHandler::Difficulty() const {
    if (!Controller::self || !Controller::self->levelController) {
        Debug::LogWarning("AttackHandler: no level controller; firing at difficulty 0");
        return 0;
    }
    // Clamped to 0..1 so that the interpolations using it stay between their two end values.
    return engine::Mathf::Clamp01(Controller::self->levelController->GetCurrentLevelDifficultyLevel());
}

// The reload time argument is ignored; the first reload is interpolated from the range instead.
// With the player's 0.5 to 0.7 and difficulty 0.5, it is 0.5 + 0.2 * 0.5 = 0.6. Clearing
// isAttacking keeps a weapon change during an attack from leaving the robot locked.
void AttackHandler::InitializeGun(float /*reloadTime*/, float damage, GunModule gunModule) {
    gunDamage = damage;
    if (commonView) {
        commonView->thisPlayerGunModule = gunModule;
        commonView->isAttacking = false;
    }
    isGunInitialize = true;
    deltaTimeCounter = 0;
    currentGunReloadingTime =
        minGunReloadingTime + (maxGunReloadingTime - minGunReloadingTime) * Difficulty();
    waitTime = Random::Range(minWait, maxWait);
}

void AttackHandler::OnUpdate() {
    if (!isGunInitialize || !GlobalData::isStartMovement || !commonView) return;
    CommonView& self = *commonView;
    if (self.isPlayerDead || self.isAttackPause || self.isAttacking) return;

    if (deltaTimeCounter < currentGunReloadingTime) {
        deltaTimeCounter += engine::Time::deltaTime;
        return;
    }
    // Reached only when loaded, so a burst keeps its target while the reload runs. With nobody in
    // range the target stays null and a player's shot goes to the default shoot point.
    currentTargetCommonView = nullptr;
    auto& targets = self.opponentsInAttackRangeNew;
    if (targets.empty()) return;  // loaded: the counter keeps its value

    // The last entry in the range list is the target; its reference can be empty if that robot was
    // destroyed.
    const engine::Ref<CommonView>& entry = targets.back();
    if (entry) {
        currentTargetCommonView = entry;
        if (self.GetIsThisMainPlayer()) return;  // the player fires through the stick
        // An opponent's extra hesitation after reloading. It advances only while a target is in
        // range and is kept, not reset, when the range empties.
        if (waitTime > waitCounter) {
            waitCounter += engine::Time::deltaTime;
            return;
        }
        const bool targetIsPlayer = entry->GetIsThisMainPlayer();
        GetReadyToFire();
        waitCounter = 0;
        // Against the player the next wait shrinks from maxWait at difficulty 0 to minWait at 1;
        // against other robots it is random.
        waitTime =
            targetIsPlayer ? maxWait + (minWait - maxWait) * Difficulty() : Random::Range(minWait, maxWait);
        return;
    }
    // The target was destroyed: the player stays loaded, an opponent reloads.
    deltaTimeCounter = self.GetIsThisMainPlayer() ? currentGunReloadingTime + 0.5f : 0;
}

// Opponents arrive from OnUpdate already loaded, so only the player's reload is checked here. A
// call during an attack is dropped, not queued.
void AttackHandler::GetReadyToFire() {
    if (!commonView) return;
    CommonView& self = *commonView;
    if (self.isPlayerDead) return;
    if (self.GetIsThisMainPlayer() && deltaTimeCounter < currentGunReloadingTime) return;
    if (self.isAttacking) return;
    self.isAttacking = true;
    engine::Transform* aim =
        currentTargetCommonView ? currentTargetCommonView->targetPoint.get() : self.defaultShootPoint.get();
    if (self.playerView) self.playerView->MoveTowardsTarget(aim, false, true, true);
    if (self.playerAnim) {
        self.playerAnim->ResetTrigger("Shoot");
        self.playerAnim->SetTrigger("Shoot");
    }
    deltaTimeCounter = 0;
    // The lock can be released before the burst's last shot, so isShooting separately prevents two
    // bursts from overlapping.
    if (!isShooting) StartRoutine(DoFireSequence());
    currentGunReloadingTime = Random::Range(minGunReloadingTime, maxGunReloadingTime);
}

int AttackHandler::ShotsPerAttack(GunModule kind) {
    switch (kind) {
        case GunModule::hook:
        case GunModule::boomerang:
            return 1;
        case GunModule::granadeLauncher:
            return 2;
        default:
            return 3;
    }
}

// Waits before every shot, the first included: three shots come about 0.1, 0.2 and 0.3 seconds
// after the start. The count is fixed at the start, though Shoot reads the gun module again each
// time. Breaking out still reaches the reset of isShooting, without which no later burst could
// start.
engine::Routine AttackHandler::DoFireSequence() {
    isShooting = true;
    const int shots = ShotsPerAttack(commonView ? commonView->thisPlayerGunModule : GunModule::none);
    for (int n = 1; n <= shots; ++n) {
        co_await engine::Wait(0.1f);
        // A robot killed mid-burst fires no more.
        if (!commonView || commonView->isPlayerDead) break;
        Shoot(n);
    }
    isShooting = false;
}

// Picks the weapon's overload for a robot or for a bare transform. The caller must have checked
// commonView; a missing weapon component is skipped silently.
template <class Gun>
void AttackHandler::ShootWith(const engine::Ref<Gun>& gun, int shootNumber) {
    if (!gun) return;
    if (currentTargetCommonView)
        gun->Shoot(currentTargetCommonView.get(), shootNumber);
    else
        gun->Shoot(commonView->defaultShootPoint.get(), shootNumber);
}

void AttackHandler::Shoot(int shootNumber) {
    if (!commonView) return;
    const GunModule kind = commonView->thisPlayerGunModule;
    // A hook shot is dropped if the attack lock was released during the delay before it.
    if (kind == GunModule::hook && !commonView->isAttacking) return;
    switch (kind) {
        case GunModule::laserGun:
            ShootWith(laserGunHandler, shootNumber);
            break;
        case GunModule::sifiGun:
            ShootWith(sifiGunHandler, shootNumber);
            break;
        case GunModule::poisonStrike:
            ShootWith(poisonStrikeGunHandler, shootNumber);
            break;
        case GunModule::hook:
            ShootWith(hookGunHandler, shootNumber);
            break;
        case GunModule::claws:
            ShootWith(clawsGunHandler, shootNumber);
            break;
        case GunModule::boomerang:
            ShootWith(boomerangGunHandler, shootNumber);
            break;
        default:
            break;  // the other kinds' weapon components are not built yet
    }
    // Each shot restarts the reload, so it is measured from the last shot of a burst, not from the
    // trigger.
    deltaTimeCounter = 0;
}

// Takes the method as a pointer because the weapons name their boost shots differently. Unlike
// ShootWith, it logs an error when the component is missing.
template <class Gun>
void AttackHandler::BoostWith(const engine::Ref<Gun>& gun, void (Gun::*boostShot)()) {
    if (gun)
        (gun.get()->*boostShot)();
    else
        Debug::LogErrorf("AttackHandler: boost shot of '{}' without its weapon component",
                         gameObject()->name);
}

// Fires at once, without touching the reload counter or the attack lock.
void AttackHandler::ShootBoost() {
    if (!commonView) return;
    switch (commonView->thisPlayerGunModule) {
        case GunModule::laserGun:
            BoostWith(laserGunHandler, &LaserGunHandler::DoLaserBoostShoot);
            break;
        case GunModule::sifiGun:
            BoostWith(sifiGunHandler, &SiFiGunHandler::DoLaserBoostShoot);
            break;
        case GunModule::poisonStrike:
            BoostWith(poisonStrikeGunHandler, &PoisonStrikeGunHandler::DoLaserBoostShoot);
            break;
        case GunModule::hook:
            BoostWith(hookGunHandler, &HookGunHandler::DoHookGunBoost);
            break;
        case GunModule::claws:
            BoostWith(clawsGunHandler, &ClawsGunHandler::DoClawGunBoost);
            break;
        case GunModule::boomerang:
            BoostWith(boomerangGunHandler, &BoomerangGunHandler::DoClawGunBoost);
            break;
        default:
            break;  // the other kinds' boost shots come with their weapon components
    }
}

// Releases the lock taken by GetReadyToFire; OnUpdate does not count the reload until this
// happens.
void AttackHandler::SetAttackDone() {
    if (!commonView) return;
    // A burst ending during the boost spin must not free the robot mid-spin; the spin's end does that.
    if (commonView->isShootingBoost) return;
    commonView->isAttacking = false;
}

void AttackHandler::DoDeadPunch() {
    if (!commonView) return;
    CommonView& attacker = *commonView;
    // Released before the target check, so a punch with no target does not leave the attacker
    // locked.
    attacker.isAttacking = false;
    if (!currentTargetCommonView) return;
    CommonView& target = *currentTargetCommonView;
    if (target.healthHandler) target.healthHandler->attackBy = &attacker;
    if (target.currentRagdoll) {
        target.currentRagdoll->muscleWeight = 1;
        target.currentRagdoll->mappingWeight = 1;
        target.currentRagdoll->pinWeight = 1;
    }
    // A kinematic body is not pushed by forces, which would otherwise compete with the tweens
    // below.
    if (target.playerRb) target.playerRb->isKinematic = true;

    engine::Transform* t = target.transform();
    Vector3 spin(Random::Range(-270.f, -180.f), t->eulerAngles().y, Random::Range(-180.f, 180.f));
    engine::tween::Rotate(t, spin, 0.8f);
    if (attacker.thisPlayerGunModule != GunModule::boomerang) {
        Vector3 from = attacker.transform()->position();
        // The landing point lies on the line from attacker through target, at 17 times their
        // distance: attacker at x = 0 and target at x = 2 gives x = 34. A boomerang kill skips the
        // throw and only spins the target.
        Vector3 away = from + (t->position() - from) * 17.f;
        engine::tween::Jump(t, away, 6.f, 1, 1.8f).SetEase(engine::Ease::OutCubic);
    }
    // Detached so the explosion does not travel with the thrown robot.
    if (target.deadExplosion) target.deadExplosion->transform()->SetParent(nullptr);
    if (target.healthHandler) target.healthHandler->ReduceHealth(&attacker, 120, kNoPosition, false);
}

// Only a weapon model with its own collider and body can fall; none is mounted without a weapon component.
void AttackHandler::LooseTheGun() {}

void AttackHandler::InitializeCommonView(CommonView* cView) {
    commonView = cView;
}

void AttackHandler::UpdateGunRoloadingTime(float, float) {}

void AttackHandler::ClearTargetCommonView() {}

}  // namespace game
