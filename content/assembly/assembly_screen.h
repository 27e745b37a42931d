#pragma once
// The assembly screen in the scene: the assembly robot on its stand, the panel of suit-set slots (one per
// set, its four parts in body-slot order), the panel of weapon slots, the stat labels, the gift list and the
// camera pose that looks at it all.
#include "content/catalogue_table.h"
#include "engine/core/core.h"

namespace game {
class RobotAssembleController;
}

namespace content::assembly {

// Where the main camera stands to show the screen (it looks along +z).
engine::Vector3 AssemblyCameraPosition();
inline constexpr float kAssemblyFieldOfView = 35;

// Builds the screen and fills the controller's robot, panels, slots and gift list. Ids missing from the
// catalogue are logged.
void BuildAssemblyScreen(game::RobotAssembleController& assembler, const CatalogueTable& catalogue);

}  // namespace content::assembly
