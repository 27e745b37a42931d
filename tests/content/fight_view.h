#pragma once
// The game's scene put into a fight the way the fight page does it, for tests of what the fight camera
// shows: the assembly robot moved to the arena's centre facing -z, the level's opponents spawned, two of
// them brought within reach, and the camera rig switched to the follow camera on the player.
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/core/core.h"
#include "game/combat/common_view.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "tests/support/harness.h"

namespace fightview {

struct Fight {
    engine::Ref<game::CommonView> player;
    std::vector<engine::Ref<game::CommonView>> near;  // opponents a few steps from the player
};

// Where the near opponents stand, within the reach of a robot's sensing: ahead of the player to both sides,
// and one beside it toward the camera.
inline const engine::Vector3 kNearSpots[] = {{-2.f, 0, 3.f}, {2.2f, 0, 2.2f}, {1.8f, 0, -1.8f}};

inline Fight EnterFight(test::Harness& h) {
    Fight fight;
    game::Controller& registry = *game::Controller::self;
    game::CommonView& robot = *registry.robotAssembleController->robotCView;
    fight.player = &robot;
    robot.transform()->SetParent(nullptr);
    robot.gameObject()->SetActive(false);
    robot.transform()->SetLocalScale(engine::Vector3::one());
    robot.transform()->SetPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::Euler(0, -180, 0));
    robot.isThisAssemblyRobot = false;
    game::CameraController& cams = *registry.cameraController;
    cams.virtualCam->Follow = robot.playerCameraTargetRefObj->transform();
    cams.virtualCam->LookAt = robot.playerCameraTargetRefObj->transform();
    robot.gameObject()->SetActive(true);
    cams.InitializeGamePlayCam();

    game::RobotSpawnController& spawner = *registry.robotSpawnController;
    spawner.SpawnOpponentRobot();
    for (size_t i = 0; i < std::size(kNearSpots) && i < spawner.opponentPlayerList.size(); ++i) {
        game::CommonView& opponent = *spawner.opponentPlayerList[i];
        opponent.transform()->SetPositionAndRotation(kNearSpots[i], engine::Quaternion::Euler(0, 200, 0));
        fight.near.push_back(&opponent);
    }
    h.Step(3);
    return fight;
}

}  // namespace fightview
