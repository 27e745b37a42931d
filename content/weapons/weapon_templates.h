#pragma once
// The weapon model templates, named and listed in the order the assembly controller looks them up.
#include <array>

#include "engine/core/core.h"

namespace game {
class RobotAssembleController;
}

namespace content {

// Template names, in weaponList order (laser, shotgun, hook, missile pod, grenade launcher, claws,
// crossbow, boomerang, sci-fi gun, shark launcher, poison strike).
inline constexpr std::array<const char*, 11> kWeaponTemplates = {
    "LaserGunModel",        "ShotGunModel",       "HookModel",        "MissilePodModel",
    "GranadeLauncherModel", "ClawsModel",         "CrossbowModel",    "BoomerangModel",
    "SiFiGunModel",         "SharkLauncherModel", "PoisonStrikeModel"};

// Registers the eleven model templates (built on first use).
void DefineWeaponTemplates();
// Fills the assembly controller's weapon list with the models' data components, in list order.
void FillWeaponList(game::RobotAssembleController& assemble);

}  // namespace content
