#pragma once
// The end of a fight in a game-like scene: the game's arena template (with its big robot), the player's
// robot from the robot template, opponents from the opponent templates and the stick on a canvas. Tests
// kill the opponents and step scaled time from the last kill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/arena_template.h"
#include "content/big_robot.h"
#include "content/opponent_templates.h"
#include "content/robot/bullet_puller_object.h"
#include "content/robot/robot_template.h"
#include "content/scene_cameras.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render_state/light.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/common_view.h"
#include "game/combat/no_position.h"
#include "game/combat/part.h"
#include "game/control/boss_assemble_handler.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/control/game_joystick.h"
#include "game/control/input_controller.h"
#include "game/control/level_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui_game_play.h"
#include "tests/support/harness.h"

namespace levelendtest {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

struct LevelSetup {
    bool tutorial = false;
    bool boss = false;
    int stage = 0;  // the big robot's skin set of this arena
    int opponents = 2;
    int carriedParts = 3;
    bool sceneCameras = false;  // the game's camera rig instead of bare cameras
};

class LevelEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        content::DefineRobotTemplates();
        content::DefineOpponentTemplates();
    }
    void TearDown() override {
        game::UIGamePlay::Instance = nullptr;
        game::GlobalData::ResetAll();
        engine::Time::timeScale = 1;
    }

public:  // read by the checkpoint functions of the timeline tests
    void Load(const LevelSetup& s) {
        engine::Prefs::SetInt("LEVELS_KEY", s.tutorial ? 0 : 1);
        game::GlobalData::ResetAll();
        const std::string suffix = std::to_string(loads_++);  // templates outlive the loads of one test
        h.LoadScene([this, s, suffix] {
            auto* controller = GameObject::Create("Controller")->AddComponent<game::Controller>();
            auto* flow = GameObject::Create("GameController")->AddComponent<game::GameController>();
            spawner = GameObject::Create("Spawner")->AddComponent<game::RobotSpawnController>();
            spawner->gen1Robot = {engine::Templates::Get(content::kOpponentTemplates[0])};
            spawner->allPlayerHolder = GameObject::Create("AllPlayerHolder")->transform();
            spawner->boostList = {engine::Templates::Create("Pickup" + suffix)};
            input = GameObject::Create("InputController")->AddComponent<game::InputController>();
            engine::Canvas* canvas = engine::UIFactory::CreateCanvas("FightPage");
            stick = engine::UIFactory::CreateJoystick<game::GameJoystick>("Stick", canvas->transform(), 200);
            input->joystick = stick;
            controller->robotSpawnController = spawner;
            controller->inputController = input;
            controller->cameraController =
                s.sceneCameras ? content::BuildSceneCameras(nullptr) : MakeCameras();
            cameras = controller->cameraController;
            levels = GameObject::Create("LevelController")->AddComponent<game::LevelController>();
            content::LevelEntry entry;
            entry.opponents = s.opponents;
            entry.color = engine::Color(0.55f, 0.6f, 0.5f);
            entry.arena.radius = 10;
            entry.arena.spawnPoints = 6;
            entry.arena.boss = s.boss;
            GameObject* arena = engine::Templates::Create("LevelEndArena" + suffix);
            content::BuildArenaTemplate(arena, entry, s.stage);
            for (int i = 0; i < 2; ++i) {
                game::Level level;
                level.levelTemplate = arena;
                level.numberOfOpponent = s.opponents;
                levels->levels.push_back(level);
            }
            auto* arenaView = arena->GetComponent<game::LevelView>();
            arenaView->bigPlayerImage = bigPlayerImage;
            arenaView->bigBossImage = bigBossImage;
            content::AddBulletPuller();
            assemble = GameObject::Create("Assemble")->AddComponent<game::RobotAssembleController>();
            controller->gameController = flow;
            controller->levelController = levels;
            controller->robotAssembleController = assemble;
        });
        view = levels->currentLevelView;
        MakeFightPage();
        boss = view->bossAssembler;
        spawner->SpawnOpponentRobot();
        MakePlayer(s.carriedParts);
        if (s.sceneCameras) {
            // As the scene does with the assembly robot: the assembly camera watches where the big robot
            // stands.
            cameras->boosAssembleCam->Follow = player->playerBossSpawnPos;
            cameras->boosAssembleCam->LookAt = player->playerBossSpawnPos;
            cameras->InitializeGamePlayCam(player->playerCameraTargetRefObj->transform());
        }
        h.Step(1);
        game::GlobalData::isInGamePlay = true;
        game::GlobalData::isStartMovement = true;
    }

    // The rig's brain, the cameras the end of the fight raises and the scene light.
    game::CameraController* MakeCameras() {
        cameras = GameObject::Create("CameraController")->AddComponent<game::CameraController>();
        GameObject* eye = GameObject::Create("Main Camera");
        cameras->cameraBrain = eye->AddComponent<engine::CameraBrain>();
        auto cam = [](const char* name) {
            auto* c = GameObject::Create(name)->AddComponent<engine::VirtualCamera>();
            c->Priority = 5;
            return c;
        };
        cameras->boosAssembleCam = cam("Assemble");
        cameras->bossFightCam = cam("BossFight");
        cameras->bossGameOverCam = cam("BossGameOver");
        cameras->directionalLight = GameObject::Create("Sun")->AddComponent<engine::Light>();
        return cameras.get();
    }

    // The fight page's panels the end of the fight drives; the page's own start is not wanted here.
    void MakeFightPage() {
        GameObject* o = GameObject::Create("FightPagePanels");
        o->SetActive(false);
        page = o->AddComponent<game::UIGamePlay>();
        for (auto* panel :
             {&page->boostPanel, &page->rankPlacePanel, &page->bossFightPanel, &page->tapTapTutorial})
            *panel = GameObject::Create("Panel");
        page->bossFightPanel->SetActive(false);
        page->tapTapTutorial->SetActive(false);
        page->playerImage = GameObject::Create("PlayerImage")->AddComponent<engine::Image>();
        page->opponentPlayerImage = GameObject::Create("BossImage")->AddComponent<engine::Image>();
        game::UIGamePlay::Instance = page;
    }

    // The player's robot at the origin, handed to the stick the way the fight page does.
    void MakePlayer(int carriedParts) {
        GameObject* robot = engine::Instantiate(engine::Templates::Get(content::robot::kRobotTemplate));
        player = robot->GetComponent<game::CommonView>();
        player->SetThisAsMainPlayer();
        robot->transform()->SetEulerAngles({0, -180, 0});  // as the fight page places it
        input->playerCommonView = player;
        assemble->robotCView = player;
        for (int i = 0; i < carriedParts; ++i) AddCarriedPart();
    }

    // A hidden part under the player's holder, in its carried list.
    Ref<game::Part> AddCarriedPart() {
        GameObject* o = GameObject::Create("Carried" + std::to_string(player->collectedPartsList.size()),
                                           player->collectedPartHolder.get());
        o->AddComponent<engine::BoxCollider>();
        Ref<game::Part> part = o->AddComponent<game::Part>();
        o->SetActive(false);
        player->collectedPartsList.push_back(part);
        return part;
    }

    // Kills every opponent still standing; the last death starts the end of the fight.
    void KillOpponents() {
        for (const auto& opponent : spawner->opponentPlayerList)
            if (opponent && !opponent->isPlayerDead) opponent->OnDead(player.get(), game::kNoPosition, false);
        killedAt = engine::Time::timeAsDouble;
    }

    // Steps frames until `at` scaled seconds have passed since the last kill.
    void StepTo(double at) {
        while (engine::Time::timeAsDouble - killedAt < at - 1e-6) h.Step(1);
    }

    float Clip(int set, int mesh = 0) const {
        return boss->skinList[set].partMeshList[mesh]->materials()[1]->GetFloat("_clip");
    }
    bool BigRobotShown() const { return boss->bossPlayer->activeInHierarchy(); }
    bool Won() const { return game::GlobalData::isGameOver && levels->isSuccess; }
    bool Lost() const { return game::GlobalData::isGameOver && !levels->isSuccess; }

    test::Harness h;
    Ref<game::RobotSpawnController> spawner;
    Ref<game::InputController> input;
    Ref<game::GameJoystick> stick;
    Ref<game::LevelController> levels;
    Ref<game::RobotAssembleController> assemble;
    Ref<game::LevelView> view;
    Ref<game::BossAssembleHandler> boss;
    Ref<game::CommonView> player;
    Ref<game::CameraController> cameras;
    Ref<game::UIGamePlay> page;
    engine::SpritePtr bigPlayerImage = std::make_shared<engine::Sprite>();
    engine::SpritePtr bigBossImage = std::make_shared<engine::Sprite>();
    double killedAt = 0;

private:
    int loads_ = 0;
};

}  // namespace levelendtest
