/*
 * Prepares a level as the menu page starts, then answers calls from the assembly and the buttons.
 * OnStart resets labels, time and global flags, readies the robot, cameras and opponents, then
 * fills the level strip and reports the start to analytics. The level number, index and images
 * come from the LevelController reached through Controller::self. Part stats arrive through
 * UpdateStat, which adds them to running totals and rewrites the labels.
 */
#include "game/screens/ui_menu.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/render_state/quality_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/common_view.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/control/input_controller.h"
#include "game/control/level_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/economy/shop_ui_panel.h"
#include "game/economy/store_manager.h"
#include "game/economy/ui_game_play_currency.h"
#include "game/foundation/global_data.h"
#include "game/screens/navigation.h"
#include "game/screens/ui.h"
#include "game/services/analytics_service.h"

namespace game {

namespace {

constexpr int kMarkersPerGroup = 4;  // the strip shows a group of four levels
constexpr int kLevelsAhead = 4;      // the next-arena image is this many levels on

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// Indices outside the list and empty slots are ignored, so the strip may hold fewer markers than a
// group has levels.
void SetMarker(std::vector<engine::Ref<engine::Image>>& markers, int i, const engine::Color& color) {
    if (i >= 0 && i < static_cast<int>(markers.size()) && markers[i]) markers[i]->color = color;
}

}  // namespace

UIMenu::UIMenu() {
    // Must match the message name UIPage::Hide sends, or this page's handler is not reached.
    OnMessage("OnUIDisabling", &UIMenu::OnUIDisabling);
}

void UIMenu::OnCreate() {
    if (!Instance) Instance = this;
}

void UIMenu::OnStart() {
    if (m_ShopButton)
        m_ShopButton->onClick.AddListener([] {
            if (ShopUIPanel::Instance) ShopUIPanel::Instance->Open();
        });
    ++levelStartCount;
    engine::Debug::Logf("levelStart {}", levelStartCount);
    // These lines write the labels alone; the totals behind them start at 0 with the component.
    SetText(health, "0");
    SetText(speed, "0");
    SetText(damage, "0");
    engine::Time::timeScale = 1;
    // 0.02 s gives 50 physics steps per second at the time scale of 1 set above.
    engine::Time::fixedDeltaTime = 0.02f;
    GlobalData::isStartMovement = false;
    TogglePlayButton(false);

    Controller* registry = Controller::self.get();
    // A missing registry does not stop the set-up: the pointers taken from it below stay null and
    // their steps are skipped.
    if (!registry) engine::Debug::LogError("UIMenu: no registry in the scene; the level is not set up");
    RobotAssembleController* assembler = registry ? registry->robotAssembleController.get() : nullptr;
    CommonView* robot = assembler ? assembler->robotCView.get() : nullptr;
    if (robot && robot->playerAnim) robot->playerAnim->SetBool("NoWeapon", true);
    if (assembler) assembler->InitilaizeNextAssemble();
    CameraController* cameras = registry ? registry->cameraController.get() : nullptr;
    if (cameras) cameras->InitializeAssemblyCam();
    if (bubblePopObj) bubblePopObj->SetActive(false);
    // Replaces whatever was assigned before; ShowHome and HideHome do nothing while this is null.
    anim = gameObject()->GetComponent<engine::Animator>();
    // Off during the assembly; UIGamePlay::MovePlayerInArena switches it on again.
    if (robot && robot->attackPusleHandler) robot->attackPusleHandler->gameObject()->SetActive(false);
    GlobalData::isInGamePlay = false;
    GlobalData::isGameOver = false;

    RobotSpawnController* spawner = registry ? registry->robotSpawnController.get() : nullptr;
    if (spawner) spawner->SpawnOpponentRobot();
    UIGamePlayCurrency::UpdateCurrency(
        StoreManager::GetBalance(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY)));
    // Stays set until UIGamePlay::OnStart clears it.
    if (registry && registry->inputController) registry->inputController->isInPartSelection = true;
    if (cameras) cameras->ResetCameraOffset();

    LevelController* levels = registry ? registry->levelController.get() : nullptr;
    if (levels) SetText(currentLevel, "LEVEL " + std::to_string(levels->GetCurrentLevleNo()));
    if (levelProgressionPanle) {
        // Without a spawner the level counts as an ordinary one and the strip is shown.
        const bool tutorial = spawner && spawner->isThisTurorialLevel;
        levelProgressionPanle->SetActive(!tutorial);
        if (!tutorial) UpdateLevelProgression();
    }
    if (UI::Instance && UI::Instance->targetIndicatoreCanvas)
        UI::Instance->targetIndicatoreCanvas->gameObject()->SetActive(false);
    engine::QualitySettings::shadows = engine::ShadowQuality::Disable;
    ReportLevelStart();
}

void UIMenu::ReportLevelStart() const {
    if (!Controller::self || !Controller::self->levelController) return;
    const LevelController& levels = *Controller::self->levelController;
    // A level without a current view is reported as normal.
    const bool boss = levels.currentLevelView && levels.currentLevelView->isThisBossLevel;
    AnalyticsService::analyticsLevelType = boss ? "boss" : "normal";
    const int levelNo = levels.GetCurrentLevleNo();
    const std::string name = (boss ? "boss_level" : "level") + std::to_string(levelNo);
    // The index is zero-based, so in plain order it is one below the level number: index 4 with
    // level 5 gives false, while index 2 with level 12 gives true, because an earlier entry is
    // being reused.
    const bool isRandom = levels.GetCurrentLevelIndex() + 1 != levelNo;
    AnalyticsService::LevelStart(levelNo, name, isRandom, AnalyticsService::analyticsLevelType);
}

void UIMenu::OnUIDisabling(const engine::MessageArg& answer) {
    if (auto isHidden = engine::ArgCallback(answer)) isHidden(true);
}

// Adds to the total, then rewrites the label from it, so the number stays right even if the label
// is unassigned. With a total of 10, a value of 5 shows "15" and a value of -5 shows "5".
void UIMenu::AddStat(Part::PartStatsType type, int value) {
    switch (type) {
        case Part::PartStatsType::health:
            healthValue += value;
            SetText(health, std::to_string(healthValue));
            break;
        case Part::PartStatsType::damage:
            damageValue += value;
            SetText(damage, std::to_string(damageValue));
            break;
        case Part::PartStatsType::speed:
            speedValue += value;
            SetText(speed, std::to_string(speedValue));
            break;
        case Part::PartStatsType::none:
            break;
    }
}

void UIMenu::UpdateStat(Part::PartStatsType type, int value, Part::PartStatsType secondType,
                        int secondValue) {
    // The pairs are applied one after the other, so two pairs of the same type both count; a part
    // with one stat can pass none as its second type.
    AddStat(type, value);
    AddStat(secondType, secondValue);
}

void UIMenu::TogglePlayButton(bool isEnable) {
    if (playButton) playButton->gameObject()->SetActive(isEnable);
}

// Colours the strip from the position within the group, then picks the two arena images. Index 6
// gives r = 2 and current = 1: marker 0 gets the complete colour and marker 1 the current one.
// Index 4 gives r = 0 and current = 3, so three markers are complete and the fourth is current.
void UIMenu::UpdateLevelProgression() {
    if (!Controller::self || !Controller::self->levelController) return;
    const LevelController& levels = *Controller::self->levelController;
    const int index = levels.GetCurrentLevelIndex();
    const int r = index % kMarkersPerGroup;
    const engine::Color white(1, 1, 1, 1);
    for (int i = 0; i + 1 < static_cast<int>(levelMarkerList.size()); ++i)
        SetMarker(levelMarkerList, i, white);
    // r = 0 closes a group (its fourth level); r = 1 opens the next one.
    const int current = r == 0 ? kMarkersPerGroup - 1 : r - 1;
    for (int i = 0; i < current; ++i) SetMarker(levelMarkerList, i, completeColor);
    SetMarker(levelMarkerList, current, currentColor);

    const int count = static_cast<int>(levels.levels.size());
    // Guards the list accesses below; the markers are already coloured by then, and both images
    // keep their sprites.
    if (index < 0 || index >= count) return;
    if (currentArenaType) currentArenaType->sprite = levels.levels[index].levelImage;
    // Past the end the strip points back at the first level after the tutorial.
    const int next = index + kLevelsAhead < count ? index + kLevelsAhead : 1;
    // The check matters for a list of one level, where the wrap to 1 would itself be past the end.
    if (nextArenaType && next < count) nextArenaType->sprite = levels.levels[next].levelImage;
}

void UIMenu::OpenSettingsButton() {
    if (settingsMoreButton) settingsMoreButton->SetActive(!settingsMoreButton->activeSelf());
}

void UIMenu::CloseSettingsButton() {
    if (settingsMoreButton) settingsMoreButton->SetActive(false);
}

void UIMenu::ShowHome() {
    if (anim) anim->SetTrigger("Home");
}

void UIMenu::HideHome() {
    if (anim) anim->SetTrigger("HideHomeSection");
}

void UIMenu::Back() {
    if (!Navigation::Instance) {
        engine::Debug::LogWarning("UIMenu: Back without a Navigation");
        return;
    }
    Navigation::Instance->LoadScene(0, true);
}

void UIMenu::OnExit() {
    // Set before the callback runs, so the callback already sees the game-play state.
    GlobalData::isInGamePlay = true;
    if (isFinished) isFinished(true);
}

}  // namespace game
