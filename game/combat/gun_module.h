#pragma once
// The weapon kinds; a robot's kind picks its weapon component, model, shot dispatch and burst length.

namespace game {

enum class GunModule {
    laserGun = 0,
    shotGun = 1,
    hook = 2,
    claws = 3,
    missile = 4,
    granadeLauncher = 5,
    crossbow = 6,
    boomerang = 7,
    sifiGun = 8,
    sharkLauncher = 9,
    poisonStrike = 10,
    none = 11,
};

}  // namespace game
