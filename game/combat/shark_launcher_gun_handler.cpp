/*
 * Passes each step of this launcher to the launcher_core templates, which work on the handler
 * itself. Both Shoot forms end in the same core call with either the robot or the point set and
 * the other null, and a null target ends the shot before that call.
 */
#include "game/combat/shark_launcher_gun_handler.h"

#include "game/combat/launcher_core.h"

namespace game {

void SharkLauncherGunHandler::OnStart() {
    InitializeAttackHandler();
}

void SharkLauncherGunHandler::InitializeAttackHandler() {
    launcher_core::Initialize(*this, &AttackHandler::sharkLauncherGunHandler);
}

void SharkLauncherGunHandler::Shoot(CommonView* targetCView, int shootNum) {
    if (!targetCView) return;
    // Shots at a robot are never high range; only the point form lets the caller choose.
    launcher_core::Shoot(*this, targetCView, nullptr, shootNum, false);
}

void SharkLauncherGunHandler::Shoot(engine::Transform* target, int shootNum, bool isHighRange) {
    if (!target) return;
    launcher_core::Shoot(*this, nullptr, target, shootNum, isHighRange);
}

void SharkLauncherGunHandler::DoShotBoost() {
    StartRoutine(DoBoost());
}

engine::Routine SharkLauncherGunHandler::DoBoost() {
    return launcher_core::Boost(*this);
}

engine::Routine SharkLauncherGunHandler::WaitAndShoot(engine::Ref<BulletView> bullet,
                                                      engine::Ref<engine::Transform> point, int shootNum) {
    return launcher_core::LaunchSpray(bullet, point, shootSpeed, attackHandler, shootNum);
}

engine::Routine SharkLauncherGunHandler::LaunchGranade(bool isHighRange) {
    return launcher_core::LaunchGranade(*this, isHighRange);
}

}  // namespace game
