/*
 * Launches the game scene over prepared prefs and checks what the level controller makes of them:
 * the defaults and starter items of a first launch, the arena that gets built, and how a win or a
 * loss changes the stored index and number. What the launch reads is put in place before LoadGame
 * or through the callback passed to it; after that the tests call the controller directly or step
 * frames. Prefs and GlobalData outlive a scene, so a loop reopens the in-memory prefs wherever a
 * case must start from an empty store.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "game_scene_fixture.h"
#include "tests/engine/prefs/prefs_fixture.h"

using engine::Prefs;
using game::GlobalData;
using game::LevelController;
using game::StoreManager;

namespace gametest {
namespace {

// Each id is also the prefs key of its item, and an owned starter is stored there as the int 1.
const char* kStarters[] = {"torso1", "hand1", "leg1", "helmet1", "gun1"};

class LevelControllerTest : public GameSceneTest {};

// What a scene component placed after the controllers sees in each launch pass.
struct LaunchSeen {
    // Each flag starts at the opposite of what the launch test expects, so a probe that never ran
    // fails the test instead of passing it by default.
    bool registryAtCreation = false, keysAtCreation = false, startersAtCreation = false;
    bool arenaAtCreation = true, arenaAtEnable = false, gameOverAtEnable = false;
};
// Global because the probe writes it from inside the scene while the test body reads it after
// LoadGame has returned.
LaunchSeen gSeen;

// Copies the state of the registry, the prefs and the store into gSeen from its own creation and
// enable callbacks. The test can then compare the two passes, which are both over by the time
// LoadGame returns.
class LaunchProbe : public engine::Behaviour {
    ENGINE_COMPONENT(LaunchProbe)
public:
    // BuildExtras assigns this after AddComponent has returned, yet OnCreate already reads it. The
    // probe therefore relies on creation callbacks running once the scene has been built, not
    // inside AddComponent.
    engine::Ref<game::Controller> registry;

protected:
    void OnCreate() override {
        gSeen.registryAtCreation = registry && game::Controller::self.get() == registry.get();
        gSeen.keysAtCreation =
            Prefs::HasKey("GENERATION_KEY") && Prefs::HasKey("LEVELS_KEY") && Prefs::HasKey("LEVEL_NO_KEY");
        gSeen.startersAtCreation = StoreManager::IsPurchased("torso1") && StoreManager::IsPurchased("gun1");
        gSeen.arenaAtCreation = static_cast<bool>(registry->levelController->currentLevelView);
    }
    void OnEnable() override {
        auto view = registry->levelController->currentLevelView;
        // The view is tested first, so a missing arena is recorded as false rather than
        // dereferenced.
        gSeen.arenaAtEnable = view && view->gameObject()->activeInHierarchy();
        gSeen.gameOverAtEnable = GlobalData::isGameOver;
    }
};

class LaunchPassesTest : public GameSceneTest {
protected:
    void BuildExtras(game::Controller* controller) override {
        engine::GameObject::Create("Probe")->AddComponent<LaunchProbe>()->registry = controller;
    }
};

TEST_F(LaunchPassesTest, KeysAtCreationArenaWhenEnabledResetBeforeTheFirstFrame) {
    // Puts the record back to its failing defaults before the launch fills it in.
    gSeen = {};
    GlobalData::isGameOver = true;  // as the reload after a won level finds it
    LoadGame();
    EXPECT_TRUE(gSeen.registryAtCreation);
    EXPECT_TRUE(gSeen.keysAtCreation);
    EXPECT_TRUE(gSeen.startersAtCreation);
    EXPECT_FALSE(gSeen.arenaAtCreation);   // the arena waits for the level controller's enable
    EXPECT_TRUE(gSeen.arenaAtEnable);      // which runs before any later component's enable
    EXPECT_TRUE(gSeen.gameOverAtEnable);   // the flow reset waits for the start pass...
    EXPECT_FALSE(GlobalData::isGameOver);  // ...and is done before the first frame
}

TEST_F(LevelControllerTest, FirstLaunchWritesDefaultKeysGrantsStartersAndBuildsTheTutorialArena) {
    std::vector<std::string> granted;
    // Subscribed before LoadGame because the grants are reported during the launch. The ids are
    // kept in order of arrival, and the comparison below checks that order too.
    StoreManager::OnPurchaseComplete.Subscribe([&](const std::string& id, bool ok) {
        if (ok) granted.push_back(id);
    });
    LoadGame();

    // The fallback of -1 differs from the expected values, so a key that was not written fails
    // here instead of reading as its default.
    EXPECT_EQ(Prefs::GetInt("GENERATION_KEY", -1), 0);
    EXPECT_EQ(Prefs::GetInt("LEVELS_KEY", -1), 0);
    EXPECT_EQ(Prefs::GetInt("LEVEL_NO_KEY", -1), 1);
    for (const char* id : kStarters) EXPECT_TRUE(StoreManager::IsPurchased(id)) << id;
    EXPECT_EQ(granted, (std::vector<std::string>{"torso1", "hand1", "leg1", "helmet1", "gun1"}));
    EXPECT_EQ(levelController->currentLevel, 0);
    EXPECT_EQ(BuiltArenaIndex(), 0);
    // The arena is a live copy, not the template itself.
    EXPECT_TRUE(levelController->currentLevelView->gameObject()->activeInHierarchy());
}

TEST_F(LevelControllerTest, SecondLaunchKeepsStoredProgressAndGrantsNothing) {
    // None of these values is a first-launch default (0, 0 and 1), so a launch that rewrote a key
    // would show up below.
    Prefs::SetInt("GENERATION_KEY", 2);
    Prefs::SetInt("LEVELS_KEY", 3);
    Prefs::SetInt("LEVEL_NO_KEY", 17);
    for (const char* id : kStarters) Prefs::SetInt(id, 1);
    int grants = 0;
    StoreManager::OnPurchaseComplete.Subscribe([&](const std::string&, bool) { ++grants; });

    LoadGame();

    EXPECT_EQ(Prefs::GetInt("GENERATION_KEY"), 2);
    EXPECT_EQ(Prefs::GetInt("LEVELS_KEY"), 3);
    EXPECT_EQ(Prefs::GetInt("LEVEL_NO_KEY"), 17);
    for (const char* id : kStarters) EXPECT_EQ(Prefs::GetInt(id), 1) << id;  // not 2: never granted twice
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(BuiltArenaIndex(), 3);
}

TEST_F(LevelControllerTest, StarterPricedInRealMoneyIsOwnedWithoutAGrant) {
    // Ownership here comes from the catalogue entry, not from a stored row: IsPurchased is true
    // although the key does not exist. The starters without such an entry still get their stored
    // 1, as leg1 shows.
    catalogue = {{"hand1", game::CurrencyType::REAL, 0, "", false}};
    LoadGame();
    EXPECT_TRUE(StoreManager::IsPurchased("hand1"));
    EXPECT_FALSE(Prefs::HasKey("hand1"));  // the store was asked at creation, so nothing was written
    EXPECT_EQ(Prefs::GetInt("leg1"), 1);
}

// Counts matching lines, not matches: a line that holds the fragment twice counts once. The log
// has to be cleared beforehand if earlier launches could have written the same text.
int CountLogLines(std::string_view fragment) {
    int count = 0;
    for (const auto& line : engine::Debug::Lines())
        if (line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

TEST_F(LevelControllerTest, ProgressTheGameCannotHaveReadsAsASaneValueLoggedOnceAndLeftStored) {
    // One bad row: store plants it, read fetches it through the controller's getter, and logged is
    // a part of the warning that names the value found.
    struct Case {
        const char* key;
        std::function<void()> store;
        std::function<int(LevelController&)> read;
        int expected;
        const char* logged;
    };
    auto levelNo = [](LevelController& lc) { return lc.GetCurrentLevleNo(); };
    auto generation = [](LevelController& lc) { return lc.GetGenerationIndx(); };
    auto index = [](LevelController& lc) { return lc.GetCurrentLevelIndex(); };
    const std::vector<Case> cases = {
        {"LEVEL_NO_KEY", [] { Prefs::SetInt("LEVEL_NO_KEY", 0); }, levelNo, 1,
         "holds the int 0, below 1; reading 1"},
        {"LEVEL_NO_KEY", [] { Prefs::SetInt("LEVEL_NO_KEY", -40); }, levelNo, 1,
         "holds the int -40, below 1"},
        {"LEVEL_NO_KEY", [] { Prefs::SetString("LEVEL_NO_KEY", "7"); }, levelNo, 1,
         "holds the string \"7\", not an int; reading 1"},
        {"GENERATION_KEY", [] { Prefs::SetInt("GENERATION_KEY", -2); }, generation, 0,
         "holds the int -2, below 0; reading 0"},
        {"GENERATION_KEY", [] { Prefs::SetFloat("GENERATION_KEY", 1.5f); }, generation, 0,
         "holds the float 1.5, not an int"},
        {"LEVELS_KEY", [] { Prefs::SetString("LEVELS_KEY", "2"); }, index, 0,
         "holds the string \"2\", not an int"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        Prefs::OpenInMemory();
        GlobalData::ResetAll();
        // Several cases share a key or a similar warning, so lines left from the case before could
        // spoil the count.
        engine::Debug::ClearLines();
        c.store();
        // Taken before the launch, so the comparison at the end of the loop shows whether
        // launching or reading rewrote the row.
        const std::string stored = Prefs::Describe(c.key);
        LoadGame();
        // Reads repeatedly on purpose: the value has to stay the same, while the warning must
        // still be in the log exactly once afterwards.
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(c.read(*levelController), c.expected);
        EXPECT_EQ(CountLogLines(c.logged), 1);
        EXPECT_TRUE(h.LogContains(std::string("\"") + c.key + "\""));
        EXPECT_EQ(Prefs::Describe(c.key), stored) << "the row waits for the game's next write";
    }

    // The next write starts from the sane value.
    Prefs::OpenInMemory();
    GlobalData::ResetAll();
    // The number -9 reads as 1, so the win stores 1 + 1 = 2. Counting on from the raw row would
    // store -8.
    Prefs::SetInt("LEVEL_NO_KEY", -9);
    LoadGame();
    levelController->OnLevelFinish(true);
    EXPECT_EQ(Prefs::GetInt("LEVEL_NO_KEY"), 2);
}

TEST_F(LevelControllerTest, StarterHoldingAnyOtherValueIsGrantedAsExactlyOne) {
    // The values tell a grant that sets 1 from one that adds 1: adding would turn 2 into 3 and -1
    // into 0, and would overflow at INT_MAX. The string checks that the kind of the row is
    // replaced along with its value.
    const std::vector<std::function<void(const char*)>> stored = {
        [](const char* id) { Prefs::SetInt(id, 2); },  // a second grant
        [](const char* id) { Prefs::SetInt(id, 0); },       [](const char* id) { Prefs::SetInt(id, -1); },
        [](const char* id) { Prefs::SetInt(id, INT_MAX); }, [](const char* id) { Prefs::SetString(id, "1"); },
    };
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        for (int launch = 0; launch < 2; ++launch) {  // and it stays 1 at the next launch
            // The second launch runs on what the first one left in the store, so the bad values
            // are planted just once.
            if (launch == 0) {
                Prefs::OpenInMemory();
                for (const char* id : kStarters) stored[i](id);
            }
            GlobalData::ResetAll();
            LoadGame();
            for (const char* id : kStarters) {
                EXPECT_EQ(Prefs::KindOf(id), Prefs::Kind::Int) << id;
                EXPECT_EQ(Prefs::GetInt(id), 1) << id;
                EXPECT_TRUE(StoreManager::IsPurchased(id)) << id;
            }
        }
    }
}

TEST_F(LevelControllerTest, WinMovesTheStoredLevelOnAndWrapsPastTheTutorial) {
    // The stored index and number before a win, and the pair expected after it. The index goes up
    // by one, or back to 1 from the last level: with 4 levels, 2 becomes 3 and 3 becomes 1. The
    // number goes up by one regardless of the wrap, up to INT_MAX. A debugLevel of -1 means that
    // the stored index is played.
    struct Case {
        int levels, index, number, debugLevel, nextIndex, nextNumber;
    };
    const Case cases[] = {
        {4, 0, 1, -1, 1, 2},    // winning the tutorial
        {4, 2, 5, -1, 3, 6},    // an ordinary level
        {4, 3, 9, -1, 1, 10},   // the last level wraps to index 1; the number counts on
        {2, 1, 40, -1, 1, 41},  // a list of the tutorial and one level keeps replaying that level
        {6, 0, 1, 5, 1, 2},     // debugLevel decides the index that is moved on (5 is the last)
        {6, 0, 1, 2, 3, 2},
        {4, 2, INT_MAX, -1, 3, INT_MAX},  // the number stops at the largest storable one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "levels " << c.levels << " index " << c.index << " debug " << c.debugLevel);
        Prefs::OpenInMemory();
        GlobalData::ResetAll();
        Prefs::SetInt("LEVELS_KEY", c.index);
        Prefs::SetInt("LEVEL_NO_KEY", c.number);
        // The callback sets debugLevel in time for the launch, which is why the arena built
        // already follows it.
        LoadGame(c.levels, [&](LevelController& lc) { lc.debugLevel = c.debugLevel; });
        EXPECT_EQ(BuiltArenaIndex(), c.debugLevel == -1 ? c.index : c.debugLevel);

        levelController->OnLevelFinish(true);

        EXPECT_TRUE(levelController->isSuccess);
        EXPECT_TRUE(GlobalData::isGameOver);
        EXPECT_EQ(Prefs::GetInt("LEVELS_KEY"), c.nextIndex);
        EXPECT_EQ(Prefs::GetInt("LEVEL_NO_KEY"), c.nextNumber);
    }
}

TEST_F(LevelControllerTest, LossChangesNoKeyAndLaterLevelEndsAreIgnored) {
    Prefs::SetInt("LEVELS_KEY", 2);
    Prefs::SetInt("LEVEL_NO_KEY", 6);
    LoadGame();
    // Set by hand because no fight has been started here; the loss has to clear it again.
    GlobalData::isInGamePlay = true;

    levelController->OnLevelFinish(false);
    EXPECT_FALSE(levelController->isSuccess);
    EXPECT_TRUE(GlobalData::isGameOver);
    EXPECT_FALSE(GlobalData::isInGamePlay);

    levelController->OnLevelFinish(true);  // e.g. the end-of-level sequence finishing after the death
    EXPECT_FALSE(levelController->isSuccess);
    EXPECT_EQ(Prefs::GetInt("LEVELS_KEY"), 2);
    EXPECT_EQ(Prefs::GetInt("LEVEL_NO_KEY"), 6);
}

TEST_F(LevelControllerTest, WithoutAGameControllerAFinishedLevelStillAdvancesOnlyOnce) {
    Prefs::SetInt("LEVELS_KEY", 1);
    Prefs::SetInt("LEVEL_NO_KEY", 4);
    LoadGame();
    // Taken out after the launch, so the end of the level has to cope without the object it would
    // otherwise notify. The second win must still be ignored: counting it would leave 3 and 6
    // instead of 2 and 5.
    game::Controller::self->gameController = nullptr;

    levelController->OnLevelFinish(true);
    levelController->OnLevelFinish(true);

    EXPECT_TRUE(h.LogContains("no GameController in the registry"));
    EXPECT_TRUE(GlobalData::isGameOver);
    EXPECT_EQ(Prefs::GetInt("LEVELS_KEY"), 2);
    EXPECT_EQ(Prefs::GetInt("LEVEL_NO_KEY"), 5);
}

// A win's index and number land in one commit: a game killed between the two writes once came back with
// the next level's index and the old number, one behind for good. The number's cap warning is logged
// between them; at that moment the store must still hold the old pair.
TEST_F(LevelControllerTest, AWinCommitsTheNextIndexAndNumberTogether) {
    // The process id keeps test processes that run at the same time out of each other's database.
    const auto dir =
        std::filesystem::path(testing::TempDir()) / ("robot_arena_win_commit_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(Prefs::Open(dir));
    Prefs::SetInt("LEVELS_KEY", 2);
    // At INT_MAX the number cannot rise, which triggers the cap warning that the listener below
    // uses as its moment to look.
    Prefs::SetInt("LEVEL_NO_KEY", INT_MAX);
    LoadGame(4);
    // A separate connection to the same database file sees committed rows only. Reading through
    // Prefs could show the new index before its commit and so prove nothing.
    engine::prefs_test::RawDb committed(dir / "prefs.sqlite");
    auto progress = [&] {
        return committed.Scalar("SELECT value FROM prefs WHERE key = 'LEVELS_KEY'") + " " +
               committed.Scalar("SELECT value FROM prefs WHERE key = 'LEVEL_NO_KEY'");
    };
    std::string betweenTheWrites;
    engine::Debug::SetListener([&](engine::LogLevel, std::string_view text) {
        if (text.find("the level number stays at") != std::string_view::npos) betweenTheWrites = progress();
    });
    levelController->OnLevelFinish(true);
    // The listener holds references to locals of this test, so it is removed before they go out of
    // scope.
    engine::Debug::SetListener({});
    EXPECT_EQ(betweenTheWrites, "2 " + std::to_string(INT_MAX));
    // After the commit the index has moved from 2 to 3, while the number stays at its cap.
    EXPECT_EQ(progress(), "3 " + std::to_string(INT_MAX));
    // The database is closed before its directory is deleted.
    Prefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(LevelControllerTest, IndexOutsideTheListPlaysLevelOneWithAWarning) {
    struct Case {
        int stored, debugLevel;
    };
    // The first two cases have a bad stored index. The other two have a good one, overridden by a
    // debugLevel outside the list; -7 is negative but is not the -1 that switches the override
    // off.
    for (const Case c : {Case{9, -1}, Case{-3, -1}, Case{0, 12}, Case{0, -7}}) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << " debug " << c.debugLevel);
        Prefs::OpenInMemory();
        GlobalData::ResetAll();
        engine::Debug::ClearLines();
        Prefs::SetInt("LEVELS_KEY", c.stored);
        LoadGame(4, [&](LevelController& lc) { lc.debugLevel = c.debugLevel; });

        EXPECT_TRUE(h.LogContains("outside the 4 levels; playing index 1"));
        EXPECT_EQ(levelController->currentLevel, 1);
        EXPECT_EQ(BuiltArenaIndex(), 1);
        // The difficulty follows the index that is really played, as does the win below: it stores
        // 1 + 1 = 2, whatever the bad index was.
        EXPECT_FLOAT_EQ(levelController->GetCurrentLevelDifficultyLevel(), 0.1f);
        levelController->OnLevelFinish(true);
        EXPECT_EQ(Prefs::GetInt("LEVELS_KEY"), 2);
    }
}

TEST_F(LevelControllerTest, DifficultyIsAFractionOfTheLevelsPercent) {
    Prefs::SetInt("LEVELS_KEY", 1);
    LoadGame(4, [](LevelController& lc) {
        lc.levels[1].LevelDiffeculty = 55;
        lc.levels[2].LevelDiffeculty = 100;
    });
    EXPECT_FLOAT_EQ(levelController->GetCurrentLevelDifficultyLevel(), 0.55f);
    // Changed after the launch and still honoured, so the level is looked up at the time of the
    // call: 100 percent gives 1, where level 1 gave 55 / 100 = 0.55.
    levelController->debugLevel = 2;
    EXPECT_FLOAT_EQ(levelController->GetCurrentLevelDifficultyLevel(), 1.f);
}

TEST_F(LevelControllerTest, DiscPointsStayWithinTheRadiusAndSpreadEvenly) {
    LoadGame(2, {}, ArenaShape{true, 6.f});
    // An even spread puts about 1000 of the 4000 points in the inner half of the radius. The
    // bounds below allow 800 to 1200, roughly seven standard deviations (27 points each) either
    // way. A radius drawn without the square root would give about 2000.
    const int n = 4000;
    int innerQuarter = 0;  // points within half the radius: a quarter of the disc's area
    for (int i = 0; i < n; ++i) {
        const engine::Vector3 p = levelController->GetRandomPositionInArena();
        const float distance = std::sqrt(p.x * p.x + p.z * p.z);
        ASSERT_LE(distance, 6.f + 1e-4f);
        ASSERT_EQ(p.y, 0.f);
        // The controller keeps the polar form of its latest point in r and a, so both have to be
        // compared before the next call replaces them.
        EXPECT_NEAR(levelController->r, distance, 1e-4f);
        EXPECT_NEAR(p.x, levelController->r * std::cos(levelController->a), 1e-4f);
        if (distance < 3.f) ++innerQuarter;
    }
    // Without the square root half of the points would fall inside; allow a wide statistical margin.
    EXPECT_GT(innerQuarter, n * 0.20);
    EXPECT_LT(innerQuarter, n * 0.30);
}

TEST_F(LevelControllerTest, RectanglePointsStayInsideBothRanges) {
    // The radius of 20 is far larger than either range, so a point drawn from the disc by mistake
    // would soon break the bounds below.
    LoadGame(2, {}, ArenaShape{false, 20.f, {-4, 10}, {2, 3}});
    // Both start beyond any possible point, so the first one replaces them. The range is 14 wide,
    // and an even spread puts about 71 of the 2000 points in the last 0.5 at each end, which makes
    // the two checks after the loop dependable.
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 2000; ++i) {
        const engine::Vector3 p = levelController->GetRandomPositionInArena();
        ASSERT_GE(p.x, -4.f);
        ASSERT_LE(p.x, 10.f);
        ASSERT_GE(p.z, 2.f);
        ASSERT_LE(p.z, 3.f);
        ASSERT_EQ(p.y, 0.f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_LT(minX, -3.5f);  // the whole range is used, not a disc of the radius
    EXPECT_GT(maxX, 9.5f);
}

TEST_F(LevelControllerTest, PlayClockCountsPhysicsTimeOnlyDuringAFight) {
    LoadGame();
    // The step counts below are worked out from this value, so the test stops here if it differs.
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.02f);
    // Frames of 0.05 s hold two or three physics steps: 0.15 s of frames is seven steps, 0.14 s.
    const float dt = 0.05f;
    h.Step(10, dt);
    EXPECT_EQ(levelController->levelPlayTime, 0.f);  // the menu page: not in play

    GlobalData::isInGamePlay = true;
    h.Step(3, dt);
    EXPECT_NEAR(levelController->levelPlayTime, 7 * 0.02f, 1e-4f);
    h.Step(37, dt);  // 2 s of frames in all: 100 steps
    EXPECT_NEAR(levelController->levelPlayTime, 100 * 0.02f, 1e-3f);

    // The in-play flag is left on, so the game-over flag alone has to stop the clock. The 20
    // frames are another second, which would otherwise take the clock from 2 s to about 3 s.
    GlobalData::isGameOver = true;
    h.Step(20, dt);
    EXPECT_NEAR(levelController->levelPlayTime, 100 * 0.02f, 1e-3f);
}

TEST_F(LevelControllerTest, DevelopmentBuildSetsCoinsAndMayGrantTheCatalogue) {
    catalogue = {{"char3", game::CurrencyType::VIRTUAL, 100, "", false},
                 {"gun7", game::CurrencyType::VIRTUAL, 900, "", false}};
    // Set before LoadGame because the coins and the catalogue grants are handed out during the
    // launch.
    engine::Application::isDevelopmentBuild = true;
    LoadGame(2, [](LevelController& lc) { lc.GiveAllProducts = true; });
    EXPECT_EQ(StoreManager::GetBalance("VIRTUAL_CURRENCY"), 16000);
    EXPECT_TRUE(h.LogContains("development build: the coin balance 0 is set to 16000"));
    EXPECT_TRUE(StoreManager::IsPurchased("char3"));
    EXPECT_TRUE(StoreManager::IsPurchased("gun7"));

    // The same request to give all products over an empty store, now without the development flag:
    // neither coins nor items may appear.
    Prefs::OpenInMemory();
    engine::Application::isDevelopmentBuild = false;
    LoadGame(2, [](LevelController& lc) { lc.GiveAllProducts = true; });
    EXPECT_EQ(StoreManager::GetBalance("VIRTUAL_CURRENCY"), 0);
    EXPECT_FALSE(StoreManager::IsPurchased("char3"));
}

}  // namespace
}  // namespace gametest
