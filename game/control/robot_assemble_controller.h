#pragma once
// The assembly screen's controller; here, the weapon model templates and their lookup by weapon kind.
#include <vector>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"

namespace game {

class GunView;

class RobotAssembleController : public engine::Behaviour {
    ENGINE_COMPONENT(RobotAssembleController)
public:
    std::vector<engine::Ref<GunView>> weaponList;  // weapon model templates, in GetWeapon's order

    // The model template of a weapon kind; null (logged) for none or a value outside the kinds.
    GunView* GetWeapon(GunModule gunType) const;
    // As above for a kind given by its value.
    GunView* GetWeapon(int gunType) const;
    // The index in weaponList of a kind; -1 for none or a value outside the kinds.
    static int WeaponIndex(int gunType);
};

}  // namespace game
