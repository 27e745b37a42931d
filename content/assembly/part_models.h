#pragma once
// The part objects of the assembly screen: a suit set's piece for one body slot, or a weapon, each a Part
// with its id, type and stats, a collider to drag it by, the spin, a trail, the free glow and the landing
// burst.
#include <string>

#include "engine/core/core.h"
#include "game/combat/gun_module.h"
#include "game/combat/part.h"

namespace content::assembly {

// The item id of suit set `set` (0-based) for a body slot: "torso1", "hand3" and so on.
std::string SuitPartId(int set, game::Part::PartType slot);
// The item id of a weapon kind: "gun" followed by its value + 1 ("gun1" is the laser).
std::string WeaponPartId(game::GunModule kind);

// A suit part object of set `set` for `slot`, at a local position under parent.
game::Part* BuildSuitPart(engine::GameObject* parent, int set, game::Part::PartType slot,
                          const engine::Vector3& position);
// A weapon part object of that kind, at a local position under parent.
game::Part* BuildWeaponPart(engine::GameObject* parent, game::GunModule kind,
                            const engine::Vector3& position);

}  // namespace content::assembly
