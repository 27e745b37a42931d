// The game scene's cameras: the links and priorities of the rig, and what the fight and assembly views
// show on a 540 x 960 portrait screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/game_content.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_offset.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render_state/light.h"
#include "engine/render_state/renderer.h"
#include "game/combat/health_handler.h"
#include "game/combat/parts_view.h"
#include "game/control/level_controller.h"
#include "game/foundation/global_data.h"
#include "tests/content/fight_view.h"

namespace {

using engine::Vector3;
using game::CameraController;

// Built from the source directory given at compile time, so the tests do not depend on the
// directory they are started from.
const std::filesystem::path kContentDir = std::filesystem::path(ARENA_SOURCE_DIR) / "content";

// Screen rectangle (pixels, y up) around everything drawn under an object.
struct ScreenBox {
    // The limits start inside out, so the first projected corner replaces all four. If nothing is
    // drawn the height stays hugely negative and fails any minimum height.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    float height() const { return top - bottom; }
    bool inside(float width, float heightPx) const {
        return left >= 0 && right <= width && bottom >= 0 && top <= heightPx;
    }
};

// Projects the bounds of each visible renderer through the main camera. Bounds are boxes, so the
// result can be somewhat larger than the visible outline, and the limits in the tests have to
// allow for that.
ScreenBox BoxOf(const engine::GameObject& object) {
    const engine::Camera& camera = *engine::Camera::main();
    ScreenBox box;
    for (const engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>()) {
        if (!r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
        const engine::Bounds b = r->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of the corner number choose minimum or maximum for x, y and z.
            // Corner 5, binary 101, takes the maximum x, the minimum y and the maximum z.
            const Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                            corner & 4 ? b.max().z : b.min().z);
            const Vector3 s = camera.WorldToScreenPoint(p);
            box.left = std::min(box.left, s.x);
            box.right = std::max(box.right, s.x);
            box.bottom = std::min(box.bottom, s.y);
            box.top = std::max(box.top, s.y);
        }
    }
    return box;
}

// Unlike a hand-built scene, this starts the real game content. The level must be stored before
// the engine starts, and two steps run before the controllers are used. A failed ASSERT in SetUp
// keeps the test body from running, so cams is set in every test.
class SceneCamerasTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        engine::Prefs::SetInt("LEVELS_KEY", 1);  // a fight level, not the tutorial
        ASSERT_TRUE(content::RegisterGame(kContentDir));
        engine::Engine::Start(0);
        h.Step(2);
        ASSERT_TRUE(game::Controller::self && game::Controller::self->cameraController);
        cams = game::Controller::self->cameraController;
    }
    void TearDown() override { game::GlobalData::ResetAll(); }

    test::Harness h;
    engine::Ref<CameraController> cams;
};

TEST_F(SceneCamerasTest, TheRigIsLinkedAndEachCameraWaitsBelowWhatItIsRaisedTo) {
    ASSERT_TRUE(cams->mainCam && cams->cameraBrain && cams->virtualCam && cams->mainCameraOffset);
    ASSERT_TRUE(cams->secondActionCam && cams->boosAssembleCam && cams->bossFightCam &&
                cams->bossGameOverCam);
    ASSERT_TRUE(cams->assemblyCamPos && cams->directionalLight);
    EXPECT_EQ(cams->mainCam.get(), engine::Camera::main());
    EXPECT_EQ(cams->cameraBrain->gameObject(), cams->mainCam->gameObject());
    EXPECT_EQ(cams->mainCameraOffset->gameObject(), cams->virtualCam->gameObject());
    EXPECT_EQ(cams->directionalLight->type, engine::LightType::Directional);

    // The follow camera sits between the idle and the shown priority of the action camera, so that
    // camera stays hidden until it is raised and then wins.
    const int follow = cams->virtualCam->Priority;
    EXPECT_GT(follow, CameraController::kActionCamIdlePriority);
    EXPECT_LT(follow, CameraController::kActionCamShownPriority);
    EXPECT_EQ(cams->secondActionCam->Priority.value(), CameraController::kActionCamIdlePriority);
    struct Raised {
        const char* name;
        const engine::VirtualCamera& cam;
        int raisedTo;
    } raised[] = {{"boosAssembleCam", *cams->boosAssembleCam, 12},
                  {"bossFightCam", *cams->bossFightCam, 15},
                  {"bossGameOverCam", *cams->bossGameOverCam, 20}};
    // Each camera must rest strictly below the follow camera, or it would take the view during an
    // ordinary fight. Once raised it may equal the follow priority but not fall below it.
    for (const Raised& r : raised) {
        SCOPED_TRACE(r.name);
        EXPECT_LT(r.cam.Priority.value(), r.raisedTo);
        EXPECT_LT(r.cam.Priority.value(), follow);  // the fight shows the follow camera
        EXPECT_GE(r.raisedTo, follow);              // and raising it takes the view
    }

    // A level opens on the assembly view, as the assembly view itself would set it.
    engine::Transform* eye = cams->mainCam->transform();
    // The brain is off here, so no virtual camera drives the main camera and it keeps the pose
    // checked below.
    EXPECT_FALSE(cams->cameraBrain->enabled());
    EXPECT_EQ(eye->position(), cams->assemblyCamPos->localPosition());
    EXPECT_EQ(eye->rotation(), cams->assemblyCamPos->localRotation());
    EXPECT_FLOAT_EQ(cams->mainCam->fieldOfView, 35);
}

// On a screen 960 high the player must measure between 128 and 320 pixels, and each near opponent
// at least 120.
TEST_F(SceneCamerasTest, TheFightViewShowsThePlayerLargeWithItsNearOpponentsAndNoSky) {
    const fightview::Fight fight = fightview::EnterFight(h);
    ASSERT_EQ(cams->cameraBrain->ActiveVirtualCamera(), cams->virtualCam.get());
    const float width = engine::Screen::width, height = engine::Screen::height;

    const ScreenBox player = BoxOf(*fight.player->gameObject());
    EXPECT_TRUE(player.inside(width, height));
    EXPECT_GE(player.height(), height / 7.5f) << "the player's robot reads too small";
    EXPECT_LE(player.height(), height / 3) << "the player's robot leaves no room for the fight";
    // Without this the loop below would pass with no opponent to look at.
    ASSERT_FALSE(fight.near.empty());
    for (const auto& opponent : fight.near) {
        SCOPED_TRACE(opponent->gameObject()->name);
        // Only the opponent's target point has to be on screen; its outline may be cut by the
        // edge.
        const Vector3 centre = engine::Camera::main()->WorldToScreenPoint(opponent->targetPoint->position());
        EXPECT_TRUE(centre.x > 0 && centre.x < width && centre.y > 0 && centre.y < height);
        EXPECT_GE(BoxOf(*opponent->gameObject()).height(), height / 8);
    }

    // The top edge of the screen looks at the arena's ground, not past it.
    const float radius = game::Controller::self->levelController->currentLevelView->radious;
    // Takes the left corner, the middle and the right corner of the top edge.
    for (float x : {0.f, 0.5f, 1.f}) {
        const engine::Ray ray = engine::Camera::main()->ViewportPointToRay({x, 1, 0});
        ASSERT_LT(ray.direction.y, 0) << "the top of the screen shows sky";
        // Follows the ray to the ground at y 0. An eye 10 up with a direction y of -0.5 needs 20
        // lengths of the ray. The check above makes the divisor negative, which rules out a
        // division by zero and a hit behind the camera.
        const Vector3 ground = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        EXPECT_LT(Vector3(ground.x, 0, ground.z).magnitude(), radius) << "viewport x " << x;
    }
}

TEST_F(SceneCamerasTest, TheLastKillCutsToACloseUpFilledByTheVictim) {
    const fightview::Fight fight = fightview::EnterFight(h);
    ASSERT_FALSE(fight.near.empty());
    // Setting the counter to 1 makes the next death the last one without having to kill the other
    // opponents first.
    game::Controller::self->robotSpawnController->aliveOpponentCounter = 1;  // this kill is the last
    game::CommonView& victim = *fight.near[0];
    victim.healthHandler->ReduceHealth(fight.player.get(), 1000, victim.transform()->position(), false);
    h.Step(2);
    ASSERT_EQ(cams->cameraBrain->ActiveVirtualCamera(), cams->secondActionCam.get());
    const ScreenBox box = BoxOf(*victim.gameObject());
    EXPECT_GE(box.height(), engine::Screen::height / 3.f);
    const Vector3 centre = engine::Camera::main()->WorldToScreenPoint(victim.targetPoint->position());
    // The victim's target point may lie an eighth of the screen from the middle: 67.5 pixels
    // across and 120 up or down on 540 by 960.
    EXPECT_NEAR(centre.x, engine::Screen::width / 2.f, engine::Screen::width / 8.f);
    EXPECT_NEAR(centre.y, engine::Screen::height / 2.f, engine::Screen::height / 8.f);
}

// SetUp already ends on the assembly view, so nothing has to be opened here.
TEST_F(SceneCamerasTest, TheAssemblyViewShowsTheRobotLargeAboveItsSlots) {
    const float width = engine::Screen::width, height = engine::Screen::height;
    game::RobotAssembleController& assembler = *game::Controller::self->robotAssembleController;
    const ScreenBox robot = BoxOf(*assembler.robotCView->gameObject());
    EXPECT_TRUE(robot.inside(width, height));
    EXPECT_GE(robot.height(), height * 0.3f);
    // Screen y counts upwards, so on a height of 960 the robot's lowest point must be at pixel 384
    // or higher.
    EXPECT_GE(robot.bottom, height * 0.4f) << "the robot stands in the upper part of the screen";
    ASSERT_FALSE(assembler.partsViewList.empty());
    for (const auto& slot : assembler.partsViewList) {
        SCOPED_TRACE(slot->gameObject()->name);
        const ScreenBox box = BoxOf(*slot->gameObject());
        EXPECT_TRUE(box.inside(width, height));
        // A slot may reach 2 percent of the screen height above the robot's lowest point, about 19
        // pixels of 960, since both boxes are wider than what is drawn.
        EXPECT_LE(box.top, robot.bottom + height * 0.02f) << "a slot covers the robot";
    }
}

}  // namespace
