#pragma once
// Requests passed to CommonView::UpdateAnimation; only idle and run change anything.

namespace game {

enum class AnimationType {
    idle = 0,
    run = 1,
    laserAttack = 2,
    shotGunAttack = 3,
    hookAttack = 4,
    attack = 5,
    none = 6,
};

}  // namespace game
