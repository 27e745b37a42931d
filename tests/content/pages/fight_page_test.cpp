/*
 * Takes the game from the menu scene into a fight and checks what has been handed over on the way.
 * A test picks a level with StartAt, enters with EnterFight and then reads the state through
 * statics such as UIGamePlay::Instance and Controller::self. The fight page is looked up after
 * EnterFight, because each entry brings a new one. The checks cover the robot's placement, its
 * link to input and camera, the rank, the hints, and the page's replacement after a lost level.
 */
#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/common_view.h"
#include "game/control/camera_controller.h"
#include "game/control/game_joystick.h"
#include "game/control/input_controller.h"
#include "page_scene_fixture.h"

namespace {

class FightPageTest : public pagetest::PageSceneTest {};

TEST_F(FightPageTest, TheAssemblyRobotEntersTheArenaAtTheOriginFacingBackWithScaleOne) {
    StartAt(1);
    game::CommonView& robot = *assembler().robotCView;
    // Scale and rotation are set away from their defaults and the parent is asserted, so the
    // checks below prove a reset and a detachment, not values that were right from the start.
    robot.transform()->SetLocalScale({1.7f, 1.7f, 1.7f});
    robot.transform()->SetEulerAngles({0, 35, 0});
    ASSERT_TRUE(robot.transform()->parent());
    ASSERT_TRUE(EnterFight());
    h.Step();

    const engine::Transform& t = *robot.transform();
    EXPECT_EQ(t.parent(), nullptr);
    EXPECT_LT((t.position() - engine::Vector3(0, 0, 0)).magnitude(), 1e-4f);
    EXPECT_NEAR(t.eulerAngles().y, 180.f, 1e-3f);  // -180 read back in [0, 360)
    EXPECT_NEAR(t.eulerAngles().x, 0.f, 1e-3f);
    EXPECT_EQ(t.localScale(), engine::Vector3(1, 1, 1));
    EXPECT_FALSE(robot.isThisAssemblyRobot);
    EXPECT_TRUE(robot.gameObject()->activeInHierarchy());
    EXPECT_TRUE(robot.attackPusleHandler->gameObject()->activeSelf());
    // The two lists must stay equally long, one collected part for each assembled index.
    EXPECT_EQ(robot.collectedPartsList.size(), robot.assembledPartIndx.size());

    game::InputController& input = *game::Controller::self->inputController;
    // Input must drive this very robot and read the joystick of the new fight page, so both are
    // compared by address.
    EXPECT_EQ(input.playerCommonView.get(), &robot);
    EXPECT_EQ(input.joystick.get(), game::UIGamePlay::Instance->joystick.get());
    EXPECT_FALSE(input.isInPartSelection);
    EXPECT_TRUE(game::GlobalData::isStartMovement);
    EXPECT_TRUE(game::GlobalData::isInGamePlay);
    EXPECT_TRUE(game::UI::Instance->targetIndicatoreCanvas->gameObject()->activeSelf());

    // The follow camera takes the robot's camera target and the rig shows it.
    game::CameraController& cameras = *game::Controller::self->cameraController;
    // Follow and LookAt share one target object on the robot, so the camera moves with it and
    // keeps it in view.
    EXPECT_EQ(cameras.virtualCam->Follow.get(), robot.playerCameraTargetRefObj->transform());
    EXPECT_EQ(cameras.virtualCam->LookAt.get(), robot.playerCameraTargetRefObj->transform());
    EXPECT_TRUE(cameras.cameraBrain->enabled());
}

TEST_F(FightPageTest, TheRankIsThePlayersPlaceAmongTheRobotsAlive) {
    StartAt(1);
    // Set before the fight starts so that the page's first text uses it: 7 opponents alive plus
    // the player give rank 8.
    spawner().aliveOpponentCounter = 7;
    ASSERT_TRUE(EnterFight());
    h.Step();
    game::UIGamePlay& page = *game::UIGamePlay::Instance;
    EXPECT_TRUE(page.rankPlacePanel->activeSelf());
    EXPECT_EQ(page.playerRankText->text, "8");
    // Passing true takes one opponent away, 7 to 6, so the rank becomes 7. The text is read
    // without another step, so the update must write it directly.
    spawner().UpdateAliveOpponentCounter(true);
    EXPECT_EQ(page.playerRankText->text, "7");
    EXPECT_TRUE(page.rankParticle->isPlaying());
}

TEST_F(FightPageTest, HintsAndPanelsAtTheStartAndTheSteeringHintOnlyOnTheTutorial) {
    // Level 0 is the tutorial and level 2 is not; only the steering hint may differ between them.
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        StartAt(index);
        ASSERT_TRUE(EnterFight());
        h.Step();
        game::UIGamePlay& page = *game::UIGamePlay::Instance;
        EXPECT_EQ(page.loopTutorial->activeSelf(), index == 0);
        EXPECT_FALSE(page.tapTapTutorial->activeSelf());
        EXPECT_FALSE(page.bossFightPanel->activeSelf());
        EXPECT_FALSE(page.boostButton->activeSelf());
        EXPECT_TRUE(page.boostPanel->activeSelf());
        page.DisableTutorial();
        EXPECT_FALSE(page.loopTutorial->activeSelf());
    }
}

TEST_F(FightPageTest, AFightPageOfALaterLevelRegistersAlthoughTheFirstOnesIsStillStored) {
    StartAt(1);
    ASSERT_TRUE(EnterFight());
    // A copy of the handle, kept to see the first page's destruction even after Instance has moved
    // on.
    engine::Ref<game::UIGamePlay> first = game::UIGamePlay::Instance;
    levels().OnLevelFinish(false);
    h.Step();
    EXPECT_FALSE(first);  // destroyed by the game-over swap; the stored handle tests empty

    // The second entry must replace the stored Instance, whose page is already destroyed, and make
    // the new page the active one.
    StartAt(1);
    ASSERT_TRUE(EnterFight());
    EXPECT_NE(game::UIGamePlay::Instance.get(), nullptr);
    EXPECT_EQ(game::UI::Instance->currentActivePage.get(), game::UIGamePlay::Instance->gameObject());
    bool answered = false;
    // The page answers the message by calling the function it carries. The lambda writes a local
    // variable, and the check follows at once, so the answer has to come during SendMessage.
    game::UIGamePlay::Instance->gameObject()->SendMessage(
        "OnUIDisabling", engine::MessageArg(std::function<void(bool)>([&](bool v) { answered = v; })));
    EXPECT_TRUE(answered);
}

}  // namespace
