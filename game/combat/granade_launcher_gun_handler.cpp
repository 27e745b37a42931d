/*
 * Forwards each call on this component to launcher_core, passing the component itself where the
 * shared code needs its fields; the two Shoot overloads end in the same core call and differ in
 * which target argument they leave null.
 */
#include "game/combat/granade_launcher_gun_handler.h"

#include "game/combat/launcher_core.h"

namespace game {

void GranadeLauncherGunHandler::OnStart() {
    InitializeAttackHandler();
}

void GranadeLauncherGunHandler::InitializeAttackHandler() {
    launcher_core::Initialize(*this, &AttackHandler::granadeLauncherGunHandler);
}

// A null target drops the shot here, so the core gets exactly one non-null target from either
// overload. This one passes false where the other passes isHighRange.
void GranadeLauncherGunHandler::Shoot(CommonView* targetCView, int shootNum) {
    if (!targetCView) return;
    launcher_core::Shoot(*this, targetCView, nullptr, shootNum, false);
}

void GranadeLauncherGunHandler::Shoot(engine::Transform* target, int shootNum, bool isHighRange) {
    if (!target) return;
    launcher_core::Shoot(*this, nullptr, target, shootNum, isHighRange);
}

void GranadeLauncherGunHandler::DoShotBoost() {
    StartRoutine(DoBoost());
}

engine::Routine GranadeLauncherGunHandler::DoBoost() {
    return launcher_core::Boost(*this);
}

engine::Routine GranadeLauncherGunHandler::WaitAndShoot(engine::Ref<BulletView> bullet,
                                                        engine::Ref<engine::Transform> point, int shootNum) {
    return launcher_core::LaunchSpray(bullet, point, shootSpeed, attackHandler, shootNum);
}

engine::Routine GranadeLauncherGunHandler::LaunchGranade(bool isHighRange) {
    return launcher_core::LaunchGranade(*this, isHighRange);
}

}  // namespace game
