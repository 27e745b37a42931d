#pragma once
// The scene's cameras: the main camera with the rig's brain, the virtual cameras of the fight, the kill
// close-up and the level end, the assembly pose, the light, and the controller that holds them.
#include "engine/core/core.h"

namespace game {
class CameraController;
}

namespace content {

// Where the follow camera sits relative to the player's camera target, and its lens: close enough that
// suits and weapons read on a phone, steep enough that the ground fills the screen.
inline const engine::Vector3 kFollowOffset{0, 8.9f, -6.25f};
inline constexpr float kFollowFieldOfView = 50;
inline constexpr int kFollowPriority = 10;  // above the close-up's idle 9, below its shown 12

// Builds them in the scene being loaded; the main camera starts at the assembly pose with the brain off.
// The level end's assembly camera watches playerBossSpawnPos, where the big robot shows up (may be null).
game::CameraController* BuildSceneCameras(engine::Transform* playerBossSpawnPos);

}  // namespace content
