/*
 * Checks which registry Controller::self names across scene loads, and which GlobalData flags the
 * flow switches write or leave alone. The flags are static and outlive a scene, so the tests set
 * them by hand before a load or a switch and read them back afterwards. LoadGame from the shared
 * fixture has to run before levelController or gameController is used.
 */
#include <gtest/gtest.h>

#include "game_scene_fixture.h"

using game::Controller;
using game::GlobalData;

namespace gametest {
namespace {

class ControllerTest : public GameSceneTest {};

TEST_F(ControllerTest, SelfFollowsTheRegistryOfTheCurrentScene) {
    LoadGame();
    ASSERT_TRUE(Controller::self);
    // Kept only to compare addresses; after the reload it must not be dereferenced.
    Controller* first = Controller::self.get();
    EXPECT_EQ(Controller::self->levelController.get(), levelController.get());

    // A second registry in the same scene changes nothing.
    engine::GameObject::Create("SecondController")->AddComponent<Controller>();
    EXPECT_EQ(Controller::self.get(), first);

    // The reload destroys the old registry while the static still names it; the new one takes over.
    engine::SceneManager::LoadScene(0);
    h.Step();
    ASSERT_TRUE(Controller::self);
    EXPECT_NE(Controller::self.get(), first);
    EXPECT_EQ(Controller::self->levelController.get(), levelController.get());
    EXPECT_TRUE(levelController);
}

TEST_F(ControllerTest, ReloadKeepsTheFlagsUntilTheNewSceneResetsThem) {
    LoadGame();
    levelController->OnLevelFinish(true);
    ASSERT_TRUE(GlobalData::isGameOver);
    bool gameOverSeenAtCreation = false;
    engine::SceneManager::sceneLoaded().Subscribe(
        [&](int) { gameOverSeenAtCreation = GlobalData::isGameOver; });
    engine::SceneManager::LoadScene(0);
    h.Step();
    EXPECT_TRUE(gameOverSeenAtCreation);   // a reload does not clear the flags by itself
    EXPECT_FALSE(GlobalData::isGameOver);  // the new scene's reset did, before its first frame
    // The handler refers to a local of this test, so it has to be gone before the test returns.
    engine::SceneManager::sceneLoaded().Clear();
}

TEST_F(ControllerTest, SwitchesWriteTheirFlags) {
    LoadGame();
    // Raising these flags before a switch separates the outcomes: one that reads false afterwards
    // was cleared by the switch, and one still true was not.
    auto setAll = [] {
        GlobalData::isToMove = GlobalData::isMovedFirst = GlobalData::isToSwitch = true;
        GlobalData::isGameOver = GlobalData::isToShowGameOverUI = GlobalData::isInGamePlay = true;
        GlobalData::isInPurchasePage = GlobalData::isScoredFirst = GlobalData::isInPause = true;
        GlobalData::isStartMovement = GlobalData::isStartBossFight = true;
    };

    setAll();
    gameController->DoReset();
    EXPECT_FALSE(GlobalData::isToMove || GlobalData::isToSwitch || GlobalData::isGameOver ||
                 GlobalData::isToShowGameOverUI || GlobalData::isInGamePlay || GlobalData::isInPurchasePage ||
                 GlobalData::isScoredFirst);
    EXPECT_TRUE(GlobalData::isMovedFirst && GlobalData::isInPause && GlobalData::isStartMovement &&
                GlobalData::isStartBossFight);

    setAll();
    // Lowered again because DoPlay is expected to raise it; left at true, the check below would
    // pass without any write.
    GlobalData::isToMove = false;
    gameController->DoPlay();
    EXPECT_TRUE(GlobalData::isToMove);
    EXPECT_FALSE(GlobalData::isMovedFirst || GlobalData::isGameOver);
    EXPECT_TRUE(GlobalData::isInGamePlay);  // the fight page sets it, not the switch

    setAll();
    GlobalData::isGameOver = false;
    gameController->DoGameOver();
    EXPECT_TRUE(GlobalData::isGameOver);
    EXPECT_FALSE(GlobalData::isInGamePlay || GlobalData::isToSwitch || GlobalData::isToMove ||
                 GlobalData::isMovedFirst);
    EXPECT_TRUE(GlobalData::isToShowGameOverUI);

    setAll();
    // Any value other than 1 would do here; it makes the restored time scale visible.
    engine::Time::timeScale = 0.3f;
    gameController->DoRevive();
    EXPECT_FALSE(GlobalData::isInPause);
    EXPECT_EQ(engine::Time::timeScale, 1.f);

    setAll();
    gameController->DoPause();
    EXPECT_TRUE(GlobalData::isInGamePlay && GlobalData::isInPause);
}

TEST_F(ControllerTest, SceneStartResetsTheFlowFlags) {
    // Raised before the scene exists, so only the load itself can have cleared them.
    GlobalData::isGameOver = GlobalData::isInGamePlay = GlobalData::isInPurchasePage = true;
    LoadGame();
    EXPECT_FALSE(GlobalData::isGameOver || GlobalData::isInGamePlay || GlobalData::isInPurchasePage);
}

}  // namespace
}  // namespace gametest
