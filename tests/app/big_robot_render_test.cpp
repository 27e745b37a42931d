// The big robot drawn offscreen in the middle of its assembly and after it: the sweep of the rising set
// glows while it runs and is gone once the set is complete. Set BIG_ROBOT_PNG to a path prefix to keep the
// pictures (<prefix>_mid.png, <prefix>_done.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/camera/camera.h"
#include "engine/render_state/light.h"
#include "engine/ui/canvas.h"
#include "render/image.h"
#include "tests/app/offscreen_render.h"
#include "tests/content/level_end_fixture.h"

namespace levelendtest {
namespace {

constexpr int kWidth = test::kRenderWidth;
constexpr int kHeight = test::kRenderHeight;

// Hot white pixels of the sweep's edge in a box around a screen point (y from the bottom, as the camera
// gives it); the armour, the frame and the faint outline are all far from white.
int GlowPixels(const render::Image& image, const Vector3& screen) {
    int count = 0;
    const int cx = static_cast<int>(screen.x), cy = image.height - static_cast<int>(screen.y);
    for (int y = std::max(0, cy - 120); y < std::min(image.height, cy + 120); ++y)
        for (int x = std::max(0, cx - 120); x < std::min(image.width, cx + 120); ++x) {
            const auto p = image.At(x, y);
            if (p.r > 225 && p.g > 225 && p.b > 225) ++count;
        }
    return count;
}

class BigRobotRenderTest : public LevelEndTest {};

TEST_F(BigRobotRenderTest, TheRisingSetGlowsMidAssemblyAndNotOnceComplete) {
    test::OffscreenRender offscreen;
    OPEN_OFFSCREEN_OR_SKIP(offscreen);

    Load({.stage = 1, .opponents = 1});
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 50;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({45, 200, 0});
    sun->AddComponent<engine::Light>()->intensity = 1.1f;
    stick->GetComponentInParent<engine::Canvas>()->gameObject()->SetActive(false);  // the robot, not the HUD
    KillOpponents();
    StepTo(2.3);
    const Vector3 boss = this->boss->transform()->position();
    eye->transform()->SetPosition(boss + Vector3(5, 4.5f, 10));
    eye->transform()->LookAt(boss + Vector3(0, 3, 0));

    auto shoot = [&](const char* suffix) {
        render::Image image = offscreen.Draw();
        test::KeepWithPrefix(image, "BIG_ROBOT_PNG", suffix);
        return image;
    };
    const Vector3 chest = camera->WorldToScreenPoint(boss + Vector3(0, 4.2f, 0));
    StepTo(3.0 + 1.25);  // the torso half risen
    const int mid = GlowPixels(shoot("_mid.png"), chest);
    StepTo(6.6);  // complete; the locators' sparks have played out
    const int done = GlowPixels(shoot("_done.png"), chest);
    EXPECT_GT(mid, 200);
    EXPECT_LT(done, mid / 10);
}

// Through the game's own camera rig: the view has blended to the assembly camera, which frames the big robot
// at the player's back while its set rises.
TEST_F(BigRobotRenderTest, TheAssemblyCameraShowsTheBigRobotRising) {
    test::OffscreenRender offscreen;
    OPEN_OFFSCREEN_OR_SKIP(offscreen);

    Load({.stage = 2, .opponents = 1, .sceneCameras = true});
    stick->GetComponentInParent<engine::Canvas>()->gameObject()->SetActive(false);
    KillOpponents();
    StepTo(3.0 + 1.5);  // the arms 60 % risen, the blend to the assembly camera long done
    const render::Image image = offscreen.Draw();
    test::KeepWithPrefix(image, "BIG_ROBOT_PNG", "_assembly_cam.png");
    const Vector3 onScreen =
        cameras->mainCam->WorldToScreenPoint(boss->transform()->position() + Vector3(0, 3, 0));
    EXPECT_GT(onScreen.z, 0.f);  // in front of the camera
    EXPECT_GT(onScreen.x, 0.f);
    EXPECT_LT(onScreen.x, kWidth);
    EXPECT_GT(onScreen.y, 0.f);
    EXPECT_LT(onScreen.y, kHeight);
}

}  // namespace
}  // namespace levelendtest
