#pragma once
// The scene's registry: every component reaches the controllers of the level through Controller::self.
#include "engine/core/core.h"

namespace game {

class GameController;
class CameraController;
class LevelController;
class PlayerController;
class InputController;
class RobotAssembleController;
class RobotSpawnController;

class Controller : public engine::Component {
    ENGINE_COMPONENT(Controller)
public:
    // The registry of the current scene: set by the first registry created while no live one is held
    // (a destroyed registry of the previous scene counts as none).
    static inline engine::Ref<Controller> self;

    // Set when the scene is built; no component writes them.
    engine::Ref<GameController> gameController;
    engine::Ref<CameraController> cameraController;
    engine::Ref<LevelController> levelController;
    engine::Ref<PlayerController> playerController;
    engine::Ref<InputController> inputController;
    engine::Ref<RobotAssembleController> robotAssembleController;
    engine::Ref<RobotSpawnController> robotSpawnController;

protected:
    void OnCreate() override;
};

}  // namespace game
