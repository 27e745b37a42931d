/*
 * Creates the scene's controllers, store, screens, services, dialogs, cameras and shop panel, and
 * links them through the Controller registry. The order of creation matters, because some
 * components use others while they are being created or enabled, and later builders take objects
 * that earlier ones produced. Level data, the catalogue and the shop table come from GameData,
 * while robots, pickups and boost bullets come from the template registry, which must be filled
 * before this runs.
 */
#include "content/game_scene.h"

#include "content/arena_template.h"
#include "content/assembly/assembly_screen.h"
#include "content/opponent_templates.h"
#include "content/pages/shop_panel.h"
#include "content/pages/ui_sprites.h"
#include "content/robot/boost_beam_template.h"
#include "content/robot/bullet_puller_object.h"
#include "content/robot/reach_boost_templates.h"
#include "content/scene_cameras.h"
#include "content/scene_dialogs.h"
#include "content/scene_screens.h"
#include "content/scene_services.h"
#include "content/weapons/weapon_templates.h"
#include "game/combat/common_view.h"
#include "game/combat/player_view.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/control/input_controller.h"
#include "game/control/level_controller.h"
#include "game/control/player_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/economy/store_manager.h"

namespace content {
namespace {

using engine::GameObject;

// The speed boost's walking speed; the stick's ordinary speed is the component's own 5.
constexpr float kBoostMoveSpeed = 8;

// The index picks both the table entry and the arena template's name, the same pairing
// RegisterGame uses to define the templates. Level order here is therefore the order of the table.
std::vector<game::Level> MakeLevels(const LevelTable& table) {
    std::vector<game::Level> levels;
    for (size_t i = 0; i < table.levels.size(); ++i) {
        const LevelEntry& entry = table.levels[i];
        game::Level level;
        level.levelTemplate = engine::Templates::Get(ArenaTemplateName(static_cast<int>(i)));
        level.numberOfOpponent = entry.opponents;
        level.levelGeneralColor = entry.color;
        level.levelImage = ArenaImage(entry.arena.isCircle);
        level.LevelDiffeculty = entry.difficulty;
        levels.push_back(level);
    }
    return levels;
}

}  // namespace

void BuildGameScene(const GameData& data) {
    // The registry comes first so that it is registered before any other component is enabled.
    auto* controller = GameObject::Create("Controller")->AddComponent<game::Controller>();

    // Before the level controller: its creation step asks the store about the starter items.
    auto* store = GameObject::Create("StoreManager")->AddComponent<game::StoreManager>();
    store->nonConsumableProducts = data.catalogue.products;
    store->currencies = data.catalogue.currencies;

    auto* gameController = GameObject::Create("GameController")->AddComponent<game::GameController>();
    // Before the level controller: its enable step writes the tutorial flag onto the spawner.
    auto* spawner = GameObject::Create("RobotSpawnController")->AddComponent<game::RobotSpawnController>();
    // Each generation gets a list with one template chosen by position, so reordering
    // kOpponentTemplates changes which generation a robot appears in.
    spawner->gen1Robot = {engine::Templates::Get(kOpponentTemplates[0])};
    spawner->gen2Robot = {engine::Templates::Get(kOpponentTemplates[1])};
    spawner->gen3Robot = {engine::Templates::Get(kOpponentTemplates[2])};
    spawner->allPlayerHolder = GameObject::Create("AllPlayerHolder")->transform();
    spawner->boostList = BoostPickupTemplates();
    controller->robotSpawnController = spawner;

    auto* input = GameObject::Create("InputController")->AddComponent<game::InputController>();
    input->boostMoveSpeed = kBoostMoveSpeed;
    controller->inputController = input;

    auto* levelController = GameObject::Create("LevelController")->AddComponent<game::LevelController>();
    levelController->levels = MakeLevels(data.levels);
    AddBulletPuller();
    auto* assemble =
        GameObject::Create("RobotAssembleController")->AddComponent<game::RobotAssembleController>();
    // The weapon list is filled before the assembly screen is built on the same controller.
    FillWeaponList(*assemble);
    assembly::BuildAssemblyScreen(*assemble, data.catalogue);

    // The boost meter and spin; its beams wait under their holder until a spin stands them up.
    GameObject* boost = GameObject::Create("PlayerController");
    auto* player = boost->AddComponent<game::PlayerController>();
    // The beam and the hook bullet are handed over as templates, each with a holder under the
    // PlayerController object. The claw blade and the boomerang below are instantiated right here,
    // so one of each exists from the moment the scene is built.
    player->lasetGunBoostBullet = engine::Templates::Get(robot::kBoostBeamTemplate);
    player->laserGunBulletHolder =
        GameObject::Create("LaserGunBulletHolder", boost->transform())->transform();
    player->hookGunBoostBullet = engine::Templates::Get(robot::kHookBoostBulletTemplate);
    player->hookGunBulletHolder = GameObject::Create("HookGunBulletHolder", boost->transform())->transform();
    player->clawBoostBlade = engine::Instantiate(engine::Templates::Get(robot::kClawBoostBladeTemplate));
    player->boomerangGunBoostBullet =
        engine::Instantiate(engine::Templates::Get(robot::kBoomerangBoostTemplate));
    // The robot view can be null. The boost controller is then left without a player view, and the
    // cameras below receive a null spawn position instead of a crash here.
    if (assemble->robotCView) player->playerView = assemble->robotCView->GetComponent<game::PlayerView>();
    controller->playerController = player;

    BuildSceneScreens();
    BuildSceneServices();
    BuildSceneDialogs();

    // Cameras come before the shop panel because the panel is given the main camera, or null when
    // there is no camera controller.
    controller->cameraController =
        BuildSceneCameras(assemble->robotCView ? assemble->robotCView->playerBossSpawnPos.get() : nullptr);
    BuildShopPanel(data.shop,
                   controller->cameraController ? controller->cameraController->mainCam.get() : nullptr);

    // These three registry entries are filled last, so anything that runs earlier in this function
    // cannot reach these controllers through the registry.
    controller->gameController = gameController;
    controller->levelController = levelController;
    controller->robotAssembleController = assemble;
}

}  // namespace content
