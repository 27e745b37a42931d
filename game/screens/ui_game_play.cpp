/*
 * Opens the fight when the page starts: OnStart resets the HUD and global flags, gives the
 * joystick to the input controller and has MovePlayerInArena turn the assembly robot into the
 * player's. Other controllers are reached through Controller::self and checked for null, so a
 * scene lacking one skips the steps that need it. The remaining methods answer buttons and the
 * page protocol.
 */
#include "game/screens/ui_game_play.h"

#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/common_view.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/control/game_joystick.h"
#include "game/control/input_controller.h"
#include "game/control/player_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/economy/store_manager.h"
#include "game/economy/ui_game_play_currency.h"
#include "game/foundation/global_data.h"
#include "game/screens/sound_manager.h"
#include "game/screens/ui.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Null both without a registered Controller and when it has no camera controller, so callers need
// a single check.
CameraController* Cameras() {
    return Controller::self ? Controller::self->cameraController.get() : nullptr;
}

InputController* Input() {
    return Controller::self ? Controller::self->inputController.get() : nullptr;
}

}  // namespace

UIGamePlay::UIGamePlay() {
    // The name must match the string UIPage::Hide sends; otherwise this page's handler is not
    // reached.
    OnMessage("OnUIDisabling", &UIGamePlay::OnUIDisabling);
}

void UIGamePlay::OnEnable() {
    if (!Instance) Instance = this;
}

void UIGamePlay::OnStart() {
    SetShown(boostButton, false);
    SetShown(loopTutorial, false);
    SetShown(tapTapTutorial, false);
    SetShown(bossFightPanel, false);
    InputController* input = Input();
    // Handed over before IniAgain below, which reaches the joystick through the input controller.
    if (input) input->joystick = joystick;
    if (CameraController* cameras = Cameras()) cameras->InitializeGamePlayCam();
    UIGamePlayCurrency::UpdateCurrency(
        StoreManager::GetBalance(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY)));
    GlobalData::isGameOver = false;
    GlobalData::isInGamePlay = true;
    // Ends the part selection that UIMenu::OnStart switched on.
    if (input) input->isInPartSelection = false;
    MovePlayerInArena();
    if (UI::Instance && UI::Instance->targetIndicatoreCanvas)
        UI::Instance->targetIndicatoreCanvas->gameObject()->SetActive(true);
    RobotSpawnController* spawner = Controller::self ? Controller::self->robotSpawnController.get() : nullptr;
    // The hint hidden above comes back on a tutorial level; without a spawner it stays hidden.
    SetShown(loopTutorial, spawner && spawner->isThisTurorialLevel);
    if (Controller::self && Controller::self->playerController)
        Controller::self->playerController->ReloadBoostBullet();
    SetShown(rankPlacePanel, true);
    // The extra one counts the player: with 5 opponents alive the label reads 6.
    if (playerRankText && spawner) playerRankText->text = std::to_string(spawner->aliveOpponentCounter + 1);
    if (input && input->joystick) input->joystick->IniAgain();
}

void UIGamePlay::MovePlayerInArena() {
    RobotAssembleController* assembler =
        Controller::self ? Controller::self->robotAssembleController.get() : nullptr;
    if (!assembler || !assembler->robotCView) {
        engine::Debug::LogError("UIGamePlay: no assembly robot to put in the arena");
        return;
    }
    CommonView& robot = *assembler->robotCView;
    robot.UpdateCollectedPartList(true);
    engine::Transform* t = robot.transform();
    // Detached before the transform is set, so the local scale below is also the world scale and
    // the assembly parent no longer moves the robot.
    t->SetParent(nullptr);
    // Kept off while its pose, role and references change, and switched on again at the end, so
    // code that runs on activation meets the finished set-up.
    robot.gameObject()->SetActive(false);
    // UIMenu::OnStart switched this object off for the assembly.
    if (robot.attackPusleHandler) robot.attackPusleHandler->gameObject()->SetActive(true);
    t->SetLocalScale({1, 1, 1});
    t->SetPosition({0, 0, 0});
    t->SetEulerAngles({0, -180, 0});
    robot.isThisAssemblyRobot = false;
    CameraController* cameras = Cameras();
    if (cameras && cameras->virtualCam && robot.playerCameraTargetRefObj) {
        // Position and aim use the same target; if the robot has none, the camera keeps its former
        // targets.
        cameras->virtualCam->Follow = robot.playerCameraTargetRefObj->transform();
        cameras->virtualCam->LookAt = robot.playerCameraTargetRefObj->transform();
    }
    // The brain is enabled after the virtual camera has received its targets.
    if (engine::Camera* main = engine::Camera::main())
        if (auto* brain = main->gameObject()->GetComponent<engine::CameraBrain>()) brain->SetEnabled(true);
    if (InputController* input = Input()) input->playerCommonView = &robot;
    if (Controller::self && Controller::self->playerController)
        Controller::self->playerController->mainPlayerCommonView = &robot;
    robot.gameObject()->SetActive(true);
    robot.SetThisAsMainPlayer();
    // Set last, once both controllers point at the robot and it is active; the early return above
    // leaves the flag as UIMenu::OnStart cleared it.
    GlobalData::isStartMovement = true;
}

void UIGamePlay::DisableTutorial() {
    SetShown(loopTutorial, false);
}

void UIGamePlay::GoToGameOver() {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundManager::Instance->button, 0, 0, 1, 1);
}

void UIGamePlay::OnExit() {
    if (isFinished) isFinished(true);
}

void UIGamePlay::OnUIDisabling(const engine::MessageArg& answer) {
    // ArgCallback takes the callback that UIPage::Hide put into the message; if it yields none,
    // nothing is called.
    if (auto isHidden = engine::ArgCallback(answer)) isHidden(true);
}

}  // namespace game
