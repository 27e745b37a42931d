/*
 * Fires the laser by passing each step to gun_core, which is handed this handler or its fields. A
 * shot at a robot aims at that robot's targetPoint, a shot at a point carries a null robot, and
 * both meet in LaserShoot.
 */
#include "game/combat/laser_gun_handler.h"

#include "game/combat/gun_core.h"

namespace game {

void LaserGunHandler::OnStart() {
    InitializeAttackHandler();
}

void LaserGunHandler::InitializeAttackHandler() {
    gun_core::Initialize(*this, &AttackHandler::laserGunHandler);
}

void LaserGunHandler::Shoot(CommonView* targetCView, int shootNum) {
    if (!targetCView) return;
    gun_core::LaserShoot(*this, targetCView, targetCView->targetPoint.get(), shootNum);
}

void LaserGunHandler::Shoot(engine::Transform* target, int shootNum) {
    gun_core::LaserShoot(*this, nullptr, target, shootNum);
}

engine::Routine LaserGunHandler::WaitAndShoot(engine::Ref<BulletView> buletView,
                                              engine::Ref<engine::Transform> target,
                                              engine::Ref<engine::GameObject> /*bul*/, int shootNum) {
    // Read at the moment of the call, since this function is not itself a coroutine: the routine
    // receives the aim as it was then. A missing target gives the world origin.
    const engine::Vector3 aimAtShot = target ? target->position() : engine::Vector3(0, 0, 0);
    return gun_core::WaitAndLaunch(buletView, target, aimAtShot, shootPoint, shootSpeed, attackHandler,
                                   shootNum);
}

void LaserGunHandler::DoLaserBoostShoot() {
    StartRoutine(DoBoost());
}

engine::Routine LaserGunHandler::DoBoost() {
    return gun_core::LaserBoost(*this);
}

}  // namespace game
