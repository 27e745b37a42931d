/*
 * Checks the screen marker that follows a robot: off the screen it is a red arrow held inside the
 * screen edge and turned towards the robot, on the screen its image is hidden. The fixture's Load
 * builds a scene with a camera at the origin, the registry that holds it, the marker canvas and
 * one robot. Tests place the robot, step frames and read the marker's icon. At least two frames
 * are needed after Load before the icon reflects the robot, since the first one only fetches the
 * camera.
 */
#include "game/screens/target_indicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/common_view.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/screens/ui.h"
#include "tests/support/harness.h"

using engine::GameObject;
using engine::Vector3;
using game::TargetIndicator;

namespace {

// Distance in pixels kept between the icon and the screen edge: on a 540 wide screen x stays
// between 40 and 500.
constexpr float kEdge = 40;
const engine::Color kRed(1, 0, 0, 1);
const engine::Color kOnScreenTint(0.2f, 0.9f, 0.3f, 1);

// A camera at the origin looking down +z, the marker canvas, and one robot carrying a marker.
class TargetIndicatorTest : public ::testing::Test {
protected:
    // May be called more than once in a test; each call loads a new scene and points hub and
    // marker at its objects.
    void Load(const Vector3& robotPosition, bool isPlayer = false) {
        h.LoadScene([this, robotPosition, isPlayer] {
            auto* cam = GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
            GameObject* controllers = GameObject::Create("Controller");
            auto* registry = controllers->AddComponent<game::Controller>();
            registry->cameraController = controllers->AddComponent<game::CameraController>();
            registry->cameraController->mainCam = cam;

            auto* ui = GameObject::Create("UI")->AddComponent<game::UI>();
            ui->targetIndicatoreCanvas = engine::UIFactory::CreateCanvas("TargetIndicatorCanvas");

            GameObject* robot = GameObject::Create("Robot");
            robot->transform()->SetPosition(robotPosition);
            hub = robot->AddComponent<game::CommonView>();
            if (isPlayer) hub->SetThisAsMainPlayer();
            marker = robot->AddComponent<TargetIndicator>();
            marker->m_targetIconOnScreen = onSprite;
            marker->m_targetIconOffScreen = offSprite;
            marker->m_targetIconScale = {1, 1, 1};
            marker->m_edgeBuffer = kEdge;
            marker->onScreenIndicatorColor = kOnScreenTint;
        });
    }

    // These helpers follow the marker's references unchecked, so use them only after Load has
    // created the icon.
    engine::Image& image() { return *marker->m_iconImage; }
    GameObject& icon() { return *marker->m_icon->gameObject(); }
    bool textShown() { return marker->score->gameObject()->activeSelf(); }

    test::Harness h;
    // Empty sprites are enough, because the tests compare pointers to see which one is shown.
    engine::SpritePtr onSprite = std::make_shared<engine::Sprite>();
    engine::SpritePtr offSprite = std::make_shared<engine::Sprite>();
    engine::Ref<game::CommonView> hub;
    engine::Ref<TargetIndicator> marker;
};

// Robot positions in camera space; 2.887 up and 10 behind projects to viewport (0.5, 0.25) behind the lens.
struct EdgeCase {
    const char* name;
    Vector3 robot;
    float x, y;  // expected icon pixel
};
const float W = 540, H = 960;
// For the robot behind the camera the viewport point (0.5, 0.25) is mirrored to (0.5, 0.75) and
// scaled until its largest part is 1, giving (2/3, 1). In pixels that is (360, 960), and the edge
// margin brings y down to 920.
const EdgeCase kEdgeCases[] = {
    {"right", {100, 0, 10}, W - kEdge, H / 2},
    {"left", {-100, 0, 10}, kEdge, H / 2},
    {"top", {0, 100, 10}, W / 2, H - kEdge},
    {"bottom", {0, -100, 10}, W / 2, kEdge},
    {"behind, projecting inside the view", {0, 2.8868f, -10}, W * 2 / 3, H - kEdge},
};

TEST_F(TargetIndicatorTest, AnOffScreenRobotGetsARedArrowAtTheNearestEdgePointingAtIt) {
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.name);
        Load(c.robot);
        h.Step(2);  // the first frame only fetches the camera
        // The expected pixels are worked out from W and H, so a different screen size ends the
        // test here instead of failing each position.
        ASSERT_EQ(engine::Screen::width, W);
        ASSERT_EQ(engine::Screen::height, H);
        EXPECT_TRUE(marker->m_outOfScreen);
        EXPECT_TRUE(icon().activeInHierarchy());
        EXPECT_TRUE(image().enabled());
        EXPECT_TRUE(textShown());
        EXPECT_EQ(image().sprite, offSprite);
        EXPECT_EQ(image().color, kRed);
        const Vector3 at = marker->m_icon->position();
        EXPECT_NEAR(at.x, c.x, 0.5f);
        EXPECT_NEAR(at.y, c.y, 0.5f);
        // The arrow's tip (the sprite's left) points along the robot's direction across the view.
        const Vector3 tip = marker->m_icon->rotation() * Vector3(-1, 0, 0);
        // The camera sits at the origin and looks down +z, so the robot's x and y alone give its
        // direction across the view. For the robot at the right this is (1, 0), which turns the
        // left-pointing sprite half round.
        const Vector3 toward = Vector3(c.robot.x, c.robot.y, 0).normalized();
        EXPECT_NEAR(tip.x, toward.x, 1e-3f);
        EXPECT_NEAR(tip.y, toward.y, 1e-3f);
    }
}

TEST_F(TargetIndicatorTest, TheFirstFrameOnlyFetchesTheCamera) {
    Load({100, 0, 10});
    h.Step();
    EXPECT_TRUE(marker->mainCamera);
    EXPECT_FALSE(marker->m_outOfScreen);
    // Until the camera is there the marker keeps its on-screen look, even though this robot is far
    // to the right.
    EXPECT_EQ(image().sprite, onSprite);
    h.Step();
    EXPECT_TRUE(marker->m_outOfScreen);
}

TEST_F(TargetIndicatorTest, AnOnScreenRobotShowsNoIconByDefault) {
    Load({0, 0, 10});
    h.Step(2);
    EXPECT_FALSE(marker->m_outOfScreen);
    // The image is disabled, yet its sprite, colour and rotation are still set to the on-screen
    // look.
    EXPECT_FALSE(image().enabled());
    EXPECT_FALSE(textShown());
    EXPECT_EQ(image().sprite, onSprite);
    EXPECT_EQ(image().color, kOnScreenTint);
    EXPECT_EQ(marker->m_icon->rotation(), engine::Quaternion::identity());
}

TEST_F(TargetIndicatorTest, TheIconTurnsBackWhenTheRobotComesOnScreen) {
    Load({100, 0, 10});
    h.Step(2);
    ASSERT_TRUE(image().enabled());
    hub->transform()->SetPosition({0, 0, 10});
    // One frame is enough now, as the camera was fetched earlier.
    h.Step();
    EXPECT_FALSE(image().enabled());
    EXPECT_EQ(image().sprite, onSprite);
    EXPECT_EQ(image().color, kOnScreenTint);
    EXPECT_EQ(marker->m_icon->rotation(), engine::Quaternion::identity());
}

TEST_F(TargetIndicatorTest, ThePlayersOwnAndDeadRobotsShowNoIcon) {
    Load({100, 0, 10}, true);
    h.Step(3);
    // Here the icon object itself is switched off, unlike a robot on the screen, where just the
    // image and the text are hidden.
    EXPECT_FALSE(icon().activeSelf());

    Load({100, 0, 10});
    h.Step(2);
    ASSERT_TRUE(icon().activeSelf());
    // Death is noticed on the next frame, though the robot is still off the screen and would
    // otherwise keep its arrow.
    hub->isPlayerDead = true;
    h.Step();
    EXPECT_FALSE(icon().activeSelf());
}

TEST_F(TargetIndicatorTest, TheIconSitsOnTheMarkerCanvasNamedAfterTheRobot) {
    // No frame is stepped: loading the scene is enough to create the icon and its text.
    Load({100, 0, 10});
    EXPECT_EQ(icon().transform()->parent(), game::UI::Instance->targetIndicatoreCanvas->transform());
    EXPECT_EQ(icon().name, "Robot: OTI icon");
    EXPECT_EQ(marker->score->transform()->parent(), icon().transform());
    EXPECT_EQ(marker->score->fontSize, 40);
}

struct MaxCase {
    Vector3 in, out;
};
// The second case divides by 4, its largest component, so the negative part shrinks with the rest,
// from -1 to -0.25.
const MaxCase kMaxCases[] = {
    {{0.5f, 0.75f, 0}, {2.f / 3, 1, 0}},
    {{2, -1, 4}, {0.5f, -0.25f, 1}},
    {{-1, -2, 0}, {-1, -2, 0}},  // nothing positive: unchanged rather than divided by zero
    {{0, 0, 0}, {0, 0, 0}},
};

TEST(TargetIndicatorMaxamize, ScalesTheLargestPositiveComponentToOne) {
    for (const MaxCase& c : kMaxCases) {
        const Vector3 got = TargetIndicator::Vector3Maxamize(c.in);
        for (int i = 0; i < 3; ++i) {
            // A division by zero would show up here as an infinite or undefined component.
            EXPECT_TRUE(std::isfinite(got[i]));
            EXPECT_NEAR(got[i], c.out[i], 1e-5f) << "component " << i;
        }
    }
}

}  // namespace
