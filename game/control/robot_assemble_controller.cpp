#include "game/control/robot_assemble_controller.h"

#include "game/combat/gun_view.h"

namespace game {

int RobotAssembleController::WeaponIndex(int gunType) {
    // weaponList keeps the missile pod and the grenade launcher ahead of the claws.
    switch (static_cast<GunModule>(gunType)) {
        case GunModule::laserGun:
            return 0;
        case GunModule::shotGun:
            return 1;
        case GunModule::hook:
            return 2;
        case GunModule::missile:
            return 3;
        case GunModule::granadeLauncher:
            return 4;
        case GunModule::claws:
            return 5;
        case GunModule::crossbow:
            return 6;
        case GunModule::boomerang:
            return 7;
        case GunModule::sifiGun:
            return 8;
        case GunModule::sharkLauncher:
            return 9;
        case GunModule::poisonStrike:
            return 10;
        default:
            return -1;
    }
}

GunView* RobotAssembleController::GetWeapon(int gunType) const {
    const int index = WeaponIndex(gunType);
    if (index < 0 || index >= static_cast<int>(weaponList.size()) || !weaponList[index]) {
        engine::Debug::LogError("Returning NULL!!");
        return nullptr;
    }
    return weaponList[index].get();
}

GunView* RobotAssembleController::GetWeapon(GunModule gunType) const {
    return GetWeapon(static_cast<int>(gunType));
}

}  // namespace game
