/*
 * Checks the real content directory at two depths: as data read by LoadGameData, and as a game
 * registered with the engine. Registration has to come before the engine starts or a template is
 * fetched, since both build on what it sets up. The two scene tests then step frames through the
 * harness and read the results from the live controllers, the current page and the stored
 * preferences. Preferences and game globals are shared by the whole process, so the fixture resets
 * them before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "content/arena_template.h"
#include "content/game_content.h"
#include "content/game_data.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/control/level_controller.h"
#include "game/economy/loader_service.h"
#include "game/economy/store_manager.h"
#include "game/economy/ui_game_play_currency.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui.h"
#include "tests/support/harness.h"

using engine::Prefs;

namespace {

const std::filesystem::path kContentDir = std::filesystem::path(ARENA_SOURCE_DIR) / "content";

class GameContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Empty in-memory preferences make every test a first launch and keep progress saved by
        // one test out of the next.
        Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        // The event is static, so handlers added during an earlier test would otherwise still be
        // attached.
        game::StoreManager::OnPurchaseComplete.Clear();
    }
    void TearDown() override { engine::Application::isDevelopmentBuild = wasDevelopmentBuild_; }
    test::Harness h;
    // Saved while the fixture is constructed, before a test body can change the flag. TearDown
    // puts it back even when a fatal assertion ends the test early.
    bool wasDevelopmentBuild_ = engine::Application::isDevelopmentBuild;
};

TEST_F(GameContentTest, FirstLaunchOfTheSceneWritesTheProgressKeysAndBuildsTheTutorialArena) {
    ASSERT_TRUE(content::RegisterGame(kContentDir));
    engine::Engine::Start(0);
    h.Step(10);

    ASSERT_TRUE(game::Controller::self);
    auto levelController = game::Controller::self->levelController;
    ASSERT_TRUE(levelController);
    ASSERT_TRUE(game::Controller::self->gameController);
    // The default of -1 tells a key that was never written from one stored as 0.
    EXPECT_EQ(Prefs::GetInt("GENERATION_KEY", -1), 0);
    EXPECT_EQ(Prefs::GetInt("LEVELS_KEY", -1), 0);
    EXPECT_EQ(Prefs::GetInt("LEVEL_NO_KEY", -1), 1);
    for (const char* id : {"torso1", "hand1", "leg1", "helmet1", "gun1"})
        EXPECT_TRUE(game::StoreManager::IsPurchased(id)) << id;
    ASSERT_TRUE(levelController->currentLevelView);
    EXPECT_EQ(levelController->currentLevelView->gameObject()->name, "Arena_00");
    EXPECT_TRUE(game::StoreManager::instance);
    EXPECT_TRUE(game::LoaderService::Instance);
    EXPECT_FALSE(game::LoaderService::Instance->loader->activeSelf());

    // The arena stands: a ray from above meets the ground at y = 0, one along the floor meets a wall.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit, 20));
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    // Cast half a unit above the floor so it runs clear of the ground, with a mask that admits
    // only layer 10, the layer the walls are on. From the origin, the hit's x is the distance to
    // the wall.
    ASSERT_TRUE(engine::Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, hit, 100, 1 << 10));
    EXPECT_NEAR(hit.point.x, levelController->currentLevelView->radious, 0.1f);
}

TEST_F(GameContentTest, OneLevelRoadFromMenuToFightToGameOverToTheNextArena) {
    engine::Application::isDevelopmentBuild = false;
    ASSERT_TRUE(content::RegisterGame(kContentDir));
    engine::Engine::Start(0);
    h.Step();
    game::StoreManager::GiveProduct("VIRTUAL_CURRENCY",
                                    0);  // nothing subscribes yet: the label is the start's

    ASSERT_TRUE(game::UI::Instance);
    auto ui = game::UI::Instance;
    ASSERT_TRUE(ui->currentActivePage);
    EXPECT_EQ(ui->currentActivePage->name, "UIMenu");
    ASSERT_TRUE(game::UIGamePlayCurrency::Instance);
    EXPECT_EQ(game::UIGamePlayCurrency::Instance->currencyText->text, "0");

    game::Controller::self->gameController->DoPlay();
    // The page change may take several frames, so the test steps until it happens, with 60 as the
    // limit.
    EXPECT_TRUE(h.StepUntil([&] { return ui->currentActivePage->name == "UIGamePlay"; }, 60));
    // The fight is not played out: the flag is set by hand and the win is reported directly below.
    game::GlobalData::isInGamePlay = true;
    h.StepSeconds(1);

    game::Controller::self->levelController->OnLevelFinish(true);
    // No frame is stepped after the win, so the page and both progress keys must change within the
    // call itself.
    EXPECT_EQ(ui->currentActivePage->name, "UIGameOver");
    EXPECT_EQ(Prefs::GetInt("LEVELS_KEY"), 1);
    EXPECT_EQ(Prefs::GetInt("LEVEL_NO_KEY"), 2);

    // Kept across the reload to show that the old controller is destroyed, while the static
    // reference moves on to the new one.
    auto oldRegistry = game::Controller::self;
    engine::SceneManager::LoadScene(0);
    h.Step();
    EXPECT_FALSE(oldRegistry);
    ASSERT_TRUE(game::Controller::self);
    // The arena follows the stored level index: LEVELS_KEY is now 1, which gives Arena_01.
    EXPECT_EQ(game::Controller::self->levelController->currentLevelView->gameObject()->name, "Arena_01");
    EXPECT_EQ(game::UI::Instance->currentActivePage->name, "UIMenu");
    EXPECT_FALSE(game::GlobalData::isGameOver);
}

TEST_F(GameContentTest, ShippedLevelsRiseInOpponentsAndDifficultyWithABossEveryFourthLevel) {
    std::string error;
    auto data = content::LoadGameData(kContentDir, error);
    ASSERT_TRUE(data) << error;
    const auto& levels = data->levels.levels;
    // Thirteen entries are the fewest that reach index 12, so at least three boss levels (4, 8 and
    // 12) are covered.
    ASSERT_GE(levels.size(), 13u);
    EXPECT_EQ(levels.front().opponents, 3);
    EXPECT_EQ(levels.back().opponents, 10);
    EXPECT_EQ(levels.front().difficulty, 0);
    EXPECT_EQ(levels.back().difficulty, 100);
    bool disc = false, rectangle = false;
    // Starts at 1 because each level is compared with the one before. It also leaves out index 0,
    // which would count as a multiple of four although the first level has no boss; that is
    // checked after the loop.
    for (size_t i = 1; i < levels.size(); ++i) {
        // Equal neighbours pass: 3, 3, 4 is accepted, 4, 3 is not.
        EXPECT_GE(levels[i].opponents, levels[i - 1].opponents) << i;
        EXPECT_GE(levels[i].difficulty, levels[i - 1].difficulty) << i;
        EXPECT_EQ(levels[i].arena.boss, i % 4 == 0) << i;
        (levels[i].arena.isCircle ? disc : rectangle) = true;
    }
    EXPECT_FALSE(levels[0].arena.boss);
    EXPECT_TRUE(disc && rectangle);
}

TEST_F(GameContentTest, EveryArenaTemplateHasEnoughSpawnPointsAGroundAtZeroAndBlockingWalls) {
    std::string error;
    auto data = content::LoadGameData(kContentDir, error);
    ASSERT_TRUE(data) << error;
    ASSERT_TRUE(content::RegisterGame(kContentDir));
    for (size_t i = 0; i < data->levels.levels.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& entry = data->levels.levels[i];
        // Templates are named by the level's index in the table, so entry and template are matched
        // by position.
        engine::GameObject* root = engine::Templates::Get(content::ArenaTemplateName(static_cast<int>(i)));
        ASSERT_NE(root, nullptr);
        auto* view = root->GetComponent<game::LevelView>();
        ASSERT_NE(view, nullptr);
        EXPECT_GE(static_cast<int>(view->robotSpawnPosList.size()), entry.opponents);
        EXPECT_GT(view->radious, 0.f);
        EXPECT_EQ(view->isCurrentArenaIsCircle, entry.arena.isCircle);
        EXPECT_EQ(view->isThisBossLevel, entry.arena.boss);
        ASSERT_TRUE(view->playArena);
        ASSERT_TRUE(view->bossArena);

        engine::Transform* ground = nullptr;
        int walls = 0;
        // A std::function, because the lambda has to call itself by name to go down the tree. The
        // first object named "Ground" is kept, parents being visited before their children.
        std::function<void(engine::Transform*)> visit = [&](engine::Transform* t) {
            if (t->gameObject()->name == "Ground" && !ground) ground = t;
            if (t->gameObject()->name.rfind("Wall_", 0) == 0) {
                ++walls;
                // The wall raycast in the first-launch test masks on this same layer, so a wall
                // moved off it would be missed there.
                EXPECT_EQ(t->gameObject()->layer, 10);
                EXPECT_NE(t->gameObject()->GetComponent<engine::BoxCollider>(), nullptr);
            }
            for (auto* c : t->children()) visit(c);
        };
        // Only the play arena is walked; for the boss arena the test asks no more than that it
        // exists.
        visit(view->playArena->transform());
        ASSERT_NE(ground, nullptr);
        EXPECT_NE(ground->gameObject()->GetComponent<engine::BoxCollider>(), nullptr);
        // The centre plus half the world height gives the top face: a ground 1 high must be
        // centred at -0.5.
        EXPECT_NEAR(ground->position().y + ground->lossyScale().y / 2, 0.f, 1e-4f);  // top face at y = 0
        EXPECT_GE(walls, 4);
        for (auto& point : view->robotSpawnPosList) {
            ASSERT_TRUE(point);
            const engine::Vector3 p = point->position();
            EXPECT_NEAR(p.y, 0.f, 1e-4f);
            if (entry.arena.isCircle) {
                // Distance is measured on the floor plane from the origin. A point at x 3, z 4
                // lies 5 away, so the radius must be greater than 5; a point exactly on the edge
                // fails.
                EXPECT_LT(std::sqrt(p.x * p.x + p.z * p.z), entry.arena.radius);
            } else {
                // Each range holds its lower bound in x and its upper bound in y; lengthRange
                // limits the x axis and wideRange the z axis.
                EXPECT_TRUE(p.x > entry.arena.lengthRange.x && p.x < entry.arena.lengthRange.y);
                EXPECT_TRUE(p.z > entry.arena.wideRange.x && p.z < entry.arena.wideRange.y);
            }
        }
    }
}

TEST_F(GameContentTest, ShippedCatalogueSellsCharactersAndSticksAtOneHundredCoins) {
    std::string error;
    auto data = content::LoadGameData(kContentDir, error);
    ASSERT_TRUE(data) << error;
    std::set<std::string> ids;
    for (const auto& p : data->catalogue.products) {
        ids.insert(p.id);
        // Matches by prefix, so the price rule also covers characters and sticks beyond the six
        // looked for below.
        if (p.id.rfind("char", 0) == 0 || p.id.rfind("stick", 0) == 0) {
            EXPECT_EQ(p.price, 100) << p.id;
            EXPECT_EQ(p.currencyType, game::CurrencyType::VIRTUAL) << p.id;
        }
    }
    // Needed as well as the price check, which would pass if the catalogue held no such products
    // at all.
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(ids.count("char" + std::to_string(k)));
        EXPECT_TRUE(ids.count("stick" + std::to_string(k)));
    }
    // The same five parts that the first launch expects to be owned, so the catalogue has to list
    // them.
    for (const char* id : {"torso1", "hand1", "leg1", "helmet1", "gun1"}) EXPECT_TRUE(ids.count(id)) << id;
}

}  // namespace
