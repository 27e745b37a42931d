/*
 * Binds this gun to the shared gun_core steps: set-up in its own attack handler slot, burst shots
 * through LaserShoot, the delayed launch through WaitAndLaunch and the boost through LaserBoost. A
 * robot target is reduced to its targetPoint, while a point shot passes no robot.
 */
#include "game/combat/si_fi_gun_handler.h"

#include "game/combat/gun_core.h"

namespace game {

void SiFiGunHandler::OnStart() {
    InitializeAttackHandler();
}

void SiFiGunHandler::InitializeAttackHandler() {
    gun_core::Initialize(*this, &AttackHandler::sifiGunHandler);
}

void SiFiGunHandler::Shoot(CommonView* targetCView, int shootNum) {
    if (!targetCView) return;
    gun_core::LaserShoot(*this, targetCView, targetCView->targetPoint.get(), shootNum);
}

void SiFiGunHandler::Shoot(engine::Transform* target, int shootNum) {
    gun_core::LaserShoot(*this, nullptr, target, shootNum);
}

engine::Routine SiFiGunHandler::WaitAndShoot(engine::Ref<BulletView> buletView,
                                             engine::Ref<engine::Transform> target,
                                             engine::Ref<engine::GameObject> /*bul*/, int shootNum) {
    // Read when the routine is created, so the launch receives both the live target and where it
    // stood at the call; without a target this is the world origin.
    const engine::Vector3 aimAtShot = target ? target->position() : engine::Vector3(0, 0, 0);
    return gun_core::WaitAndLaunch(buletView, target, aimAtShot, shootPoint, shootSpeed, attackHandler,
                                   shootNum);
}

void SiFiGunHandler::DoLaserBoostShoot() {
    StartRoutine(DoBoost());
}

engine::Routine SiFiGunHandler::DoBoost() {
    return gun_core::LaserBoost(*this);
}

}  // namespace game
