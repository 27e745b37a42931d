// The spawner with the game's opponent templates in a test arena: opponents on their own spawn points,
// dressed and armed from the opponent table, boost pickups outside the tutorial, and the count of opponents
// alive.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/opponent_templates.h"
#include "content/robot/bullet_puller_object.h"
#include "content/robot/robot_template.h"
#include "engine/prefs/prefs.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/boomerang_gun_handler.h"
#include "game/combat/claws_gun_handler.h"
#include "game/combat/common_view.h"
#include "game/combat/health_handler.h"
#include "game/combat/hook_gun_handler.h"
#include "game/combat/laser_gun_handler.h"
#include "game/combat/poison_strike_gun_handler.h"
#include "game/combat/si_fi_gun_handler.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/control/level_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/foundation/global_data.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CommonView;
using game::RobotSpawnController;

// Marks the test's pickups so they can be counted.
class PickupMarker : public engine::Component {
    ENGINE_COMPONENT(PickupMarker)
};

// The defaults describe an ordinary fight level, and a case names only what it changes. The
// designated initialisers used for that must follow the order of the fields here, so moving a
// field can break the tests' calls.
struct SpawnSetup {
    int opponents = 3;
    int spawnPoints = 5;
    bool tutorial = false;
    int generation = 0;
    // The upper bound is exclusive: 3 and 6 give 3, 4 or 5 pickups.
    int minBoosts = 3, maxBoosts = 6;
    bool pickups = true;  // boostList holds two pickup templates
};

// Load does the work for the tests: it stores the settings, builds a small scene with the
// controllers linked by hand, spawns once and steps once. It may be called several times in one
// test, each time with a new scene.
class RobotSpawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings live in memory, so the keys written by Load neither read nor change what is
        // stored on the machine.
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        content::DefineRobotTemplates();
        content::DefineOpponentTemplates();
    }
    // Global data outlives a scene, so it is also cleared after the test.
    void TearDown() override { game::GlobalData::ResetAll(); }

    // A round arena of radius 6 with spawn points on a circle of radius 4.
    static GameObject* ArenaTemplate(int spawnPoints) {
        GameObject* root = engine::Templates::Create("SpawnArena");
        auto* view = root->AddComponent<game::LevelView>();
        view->radious = 6;
        for (int i = 0; i < spawnPoints; ++i) {
            // Spreads the points evenly over the full circle. Five points lie 72 degrees apart,
            // starting at (4, 0, 0), and all are well inside the radius of 6. Zero points simply
            // leaves the list empty.
            const float a = 6.2831853f * i / spawnPoints;
            GameObject* point = GameObject::Create("Point", root->transform());
            point->transform()->SetLocalPosition({4 * std::cos(a), 0, 4 * std::sin(a)});
            view->robotSpawnPosList.push_back(point->transform());
        }
        return root;
    }

    void Load(const SpawnSetup& s) {
        // Both keys are written before the scene loads, so the controllers find them when they
        // start. Level 0 is the tutorial.
        engine::Prefs::SetInt("LEVELS_KEY", s.tutorial ? 0 : 1);
        engine::Prefs::SetInt("GENERATION_KEY", s.generation);
        h.LoadScene([this, s] {
            auto* controller = GameObject::Create("Controller")->AddComponent<game::Controller>();
            auto* flow = GameObject::Create("GameController")->AddComponent<game::GameController>();
            spawner = GameObject::Create("Spawner")->AddComponent<RobotSpawnController>();
            // Each generation's list gets exactly one template, so the name of a spawned opponent
            // tells which list it was taken from.
            for (int g = 0; g < 3; ++g) {
                auto& list = g == 0 ? spawner->gen1Robot : g == 1 ? spawner->gen2Robot : spawner->gen3Robot;
                list = {engine::Templates::Get(content::kOpponentTemplates[g])};
            }
            spawner->allPlayerHolder = GameObject::Create("AllPlayerHolder")->transform();
            spawner->minNumBosst = s.minBoosts;
            spawner->maxNumBosst = s.maxBoosts;
            // Without pickups boostList stays empty, which is the case that has to log a warning.
            if (s.pickups) {
                for (const char* name : {"PickupA", "PickupB"}) {
                    GameObject* pickup = engine::Templates::Create(name);
                    pickup->AddComponent<PickupMarker>();
                    spawner->boostList.push_back(pickup);
                }
            }
            auto* levels = GameObject::Create("LevelController")->AddComponent<game::LevelController>();
            GameObject* arena = ArenaTemplate(s.spawnPoints);
            // Two equal levels are added, so that both the stored level 0 and the stored level 1
            // find an entry with the wanted opponent count.
            for (int i = 0; i < 2; ++i) {
                game::Level level;
                level.levelTemplate = arena;
                level.numberOfOpponent = s.opponents;
                levels->levels.push_back(level);
            }
            content::AddBulletPuller();
            auto* assemble = GameObject::Create("Assemble")->AddComponent<game::RobotAssembleController>();
            // The links are set once all components exist, and still inside the callback, so they
            // are in place when the scene is up.
            controller->gameController = flow;
            controller->levelController = levels;
            controller->robotSpawnController = spawner;
            controller->robotAssembleController = assemble;
        });
        arena = game::Controller::self->levelController->currentLevelView;
        // The positions are copied before spawning, because the spawner takes each point it uses
        // out of the list. Load only appends here, so a test that loads repeatedly and compares
        // positions has to clear the vector first.
        for (const auto& p : arena->robotSpawnPosList) pointPositions.push_back(p->position());
        // Drops earlier lines so that a warning found later comes from this spawn and not from the
        // case before it.
        engine::Debug::ClearLines();
        spawner->SpawnOpponentRobot();
        h.Step(1);
    }

    // The templates carry the marker as well, yet the tutorial case expects 0, so this relies on
    // the search leaving templates out.
    int Pickups() const { return static_cast<int>(GameObject::FindObjectsOfType<PickupMarker>().size()); }

    test::Harness h;
    engine::Ref<RobotSpawnController> spawner;
    engine::Ref<game::LevelView> arena;
    std::vector<Vector3> pointPositions;
};

// The number spawned is the smaller of opponents and points, and the warning comes only when
// points run short. Five opponents on three points gives 3 robots, no points left and a warning;
// none on four points gives no robots and all 4 points left.
TEST_F(RobotSpawnTest, EveryOpponentTakesItsOwnSpawnPointAndWhatDoesNotFitIsNotSpawned) {
    struct Case {
        int opponents, points, spawned;
        bool warned;
    } cases[] = {{10, 10, 10, false}, {5, 3, 3, true}, {3, 5, 3, false}, {0, 4, 0, false}};
    for (const Case& c : cases) {
        pointPositions.clear();
        Load({.opponents = c.opponents, .spawnPoints = c.points});
        const std::string what = std::to_string(c.opponents) + " on " + std::to_string(c.points);
        ASSERT_EQ(spawner->opponentPlayerList.size(), static_cast<size_t>(c.spawned)) << what;
        EXPECT_EQ(spawner->aliveOpponentCounter, c.spawned) << what;
        EXPECT_EQ(arena->robotSpawnPosList.size(), static_cast<size_t>(c.points - c.spawned)) << what;
        EXPECT_EQ(h.LogContains("spawn points for"), c.warned) << what;
        std::set<size_t> used;
        for (const auto& cv : spawner->opponentPlayerList) {
            engine::Transform* t = cv->transform();
            // Starts one past the last index, which means no match. The insert below fails when an
            // index comes up a second time, so two robots on one point are caught as well.
            size_t match = pointPositions.size();
            for (size_t i = 0; i < pointPositions.size(); ++i)
                if ((pointPositions[i] - t->position()).magnitude() < 1e-3f) match = i;
            EXPECT_LT(match, pointPositions.size()) << what << ": not on a spawn point";
            EXPECT_TRUE(used.insert(match).second) << what << ": a shared spawn point";
            EXPECT_EQ(t->parent(), spawner->allPlayerHolder.get());
            EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
            const Vector3 euler = t->eulerAngles();
            EXPECT_LE(euler.y, 350.01f);
            // Brings the pitch into a range around zero before comparing. An angle of 359.9999
            // becomes 539.9999, then 179.9999 after the modulo, then -0.0001, which counts as
            // level; compared directly it would look like a full turn.
            EXPECT_NEAR(std::fmod(euler.x + 180, 360) - 180, 0, 1e-3f);
            ASSERT_EQ(cv->assembledPartIndx.size(), 4u);
            // The set indices must be valid for generation 0, the default in SpawnSetup and the
            // one these opponents come from.
            const int sets = static_cast<int>(cv->generationalPartsList[0].genSuitPart.size());
            for (int set : cv->assembledPartIndx) {
                EXPECT_GE(set, 0);
                EXPECT_LT(set, sets);
            }
        }
    }
}

TEST_F(RobotSpawnTest, OpponentsCarryOnlyWeaponsOfTheOpponentTable) {
    // Ten opponents give the weapon choice ten draws in one scene, so a forbidden weapon has more
    // chances to show up.
    Load({.opponents = 10, .spawnPoints = 10});
    for (const auto& cv : spawner->opponentPlayerList) {
        // Of the built weapons the laser, the hook and the claws are an opponent's; the sci-fi gun, the
        // poison strike and the boomerang never are. Each opponent carries exactly one, of its own kind.
        const size_t lasers = cv->GetComponents<game::LaserGunHandler>().size();
        // All components of a kind are counted rather than just looked up, so a robot carrying the
        // same weapon twice also fails the sum of one.
        const size_t hooks = cv->GetComponents<game::HookGunHandler>().size();
        const size_t claws = cv->GetComponents<game::ClawsGunHandler>().size();
        EXPECT_EQ(lasers + hooks + claws, 1u);
        EXPECT_EQ(cv->GetComponent<game::SiFiGunHandler>(), nullptr);
        EXPECT_EQ(cv->GetComponent<game::PoisonStrikeGunHandler>(), nullptr);
        EXPECT_EQ(cv->GetComponent<game::BoomerangGunHandler>(), nullptr);
        // The sum above is 1, so the one count that is not zero names the kind. The module stored
        // in the hub has to agree with the component actually attached.
        const game::GunModule kind = lasers  ? game::GunModule::laserGun
                                     : hooks ? game::GunModule::hook
                                             : game::GunModule::claws;
        EXPECT_EQ(cv->thisPlayerGunModule, kind);
    }
}

TEST_F(RobotSpawnTest, PickupsAreScatteredOutsideTheTutorialWithinTheirRange) {
    struct Case {
        const char* what;
        SpawnSetup setup;
        // Inclusive bounds on the count. A range of 4 to 4 has no room under an exclusive maximum
        // and gives the minimum, 4; the inverted range 5 to 2 also falls back to its minimum, 5.
        // Both log the range warning.
        int fewest, most;
        const char* warning;  // nullptr: none of the pickup warnings
    } cases[] = {
        {"level", {}, 3, 5, nullptr},
        {"tutorial", {.tutorial = true}, 0, 0, nullptr},
        {"one-value range", {.minBoosts = 4, .maxBoosts = 4}, 4, 4, "boost count range"},
        {"inverted range", {.minBoosts = 5, .maxBoosts = 2}, 5, 5, "boost count range"},
        {"no templates", {.pickups = false}, 0, 0, "no boost pickup templates"},
    };
    for (const Case& c : cases) {
        // Count and places are random, so each case is repeated four times.
        for (int run = 0; run < 4; ++run) {
            Load(c.setup);
            EXPECT_GE(Pickups(), c.fewest) << c.what;
            EXPECT_LE(Pickups(), c.most) << c.what;
            // Both warnings are checked in every case, so one that is wanted but missing fails,
            // and so does one that appears where it should not.
            for (const char* warning : {"boost count range", "no boost pickup templates"})
                EXPECT_EQ(h.LogContains(warning), c.warning && std::string(c.warning) == warning) << c.what;
            for (PickupMarker* p : GameObject::FindObjectsOfType<PickupMarker>()) {
                // The arena radius is 6; the extra 0.001 absorbs rounding for a pickup right on
                // the edge.
                EXPECT_LE(p->transform()->position().magnitude(), 6.001f) << c.what;
                EXPECT_EQ(p->transform()->parent(), nullptr) << c.what;
            }
        }
    }
}

// Runs both kinds of level, so the check cannot pass just because the sensing object is always off
// or always on.
TEST_F(RobotSpawnTest, TutorialOpponentsNeverSense) {
    for (bool tutorial : {true, false}) {
        Load({.tutorial = tutorial});
        // Confirms first that the stored level was understood as the tutorial or not, as the
        // comparison below means little otherwise.
        ASSERT_EQ(spawner->isThisTurorialLevel, tutorial);
        for (const auto& cv : spawner->opponentPlayerList)
            EXPECT_EQ(cv->attackPusleHandler->gameObject()->activeSelf(), !tutorial) << tutorial;
    }
}

// A stored generation beyond the last one, such as 7, falls back to the third template.
TEST_F(RobotSpawnTest, TheStoredGenerationSetPicksTheTemplate) {
    struct Case {
        int generation;
        const char* name;
    } cases[] = {{0, "OpponentGen1"}, {1, "OpponentGen2"}, {2, "OpponentGen3"}, {7, "OpponentGen3"}};
    for (const Case& c : cases) {
        Load({.opponents = 1, .generation = c.generation});
        ASSERT_EQ(spawner->opponentPlayerList.size(), 1u);
        EXPECT_EQ(spawner->opponentPlayerList[0]->gameObject()->name, c.name) << c.generation;
    }
}

TEST_F(RobotSpawnTest, EachDeathCountsOneOpponentOut) {
    Load({.opponents = 3});
    std::vector<int> counts;
    // Robots are killed while the list is being walked, and entry 0 is hit again afterwards. Both
    // need dead robots to stay in opponentPlayerList; only the counter goes down.
    for (const auto& cv : spawner->opponentPlayerList) {
        // There is no attacker here, so a death without a killer has to be counted too. The
        // counter is read straight after the call, without a step.
        cv->healthHandler->ReduceHealth(nullptr, 500, Vector3(0, 0, 0), false);
        counts.push_back(spawner->aliveOpponentCounter);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));  // the player's rank would read 3, 2 and 1
    // A second blow on a dead robot counts nothing.
    spawner->opponentPlayerList[0]->healthHandler->ReduceHealth(nullptr, 500, Vector3(0, 0, 0), false);
    // Counting the same robot out twice would leave -1 here.
    EXPECT_EQ(spawner->aliveOpponentCounter, 0);
}

}  // namespace
