// The game's first fight arena drawn offscreen the way the player sees it: rings painted in the level's
// colour on a darker floor, and a soft blob under each robot while the game keeps shadow maps off. Set
// LOOK_PNG_DIR to keep the pictures (level_start.png, three_robots.png, arena.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "content/game_data.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/render_state/quality_settings.h"
#include "render/image.h"
#include "tests/app/offscreen_render.h"
#include "tests/content/fight_view.h"

namespace {

using engine::Vector3;

constexpr int kLevel = 1;  // a fight level, not the tutorial

int Sum(const render::Image::Pixel& p) {
    return p.r + p.g + p.b;
}

class LookRender : public test::OffscreenGameTest {
protected:
    LookRender() : OffscreenGameTest(false) {}
    void SetUp() override {
        OffscreenGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Prefs::SetInt("LEVELS_KEY", kLevel);
        StartGame(2);
    }

    // Stops the camera rig and puts the main camera at `from`, looking at `at`.
    static void Look(const Vector3& from, const Vector3& at) {
        engine::Camera* camera = engine::Camera::main();
        if (auto* brain = camera->gameObject()->GetComponent<engine::CameraBrain>()) brain->SetEnabled(false);
        camera->transform()->SetPosition(from);
        camera->transform()->SetRotation(engine::Quaternion::LookRotation(at - from));
    }
    static render::Image::Pixel PixelOf(const render::Image& image, const Vector3& world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    }
    render::Image Draw(const char* name) {
        const render::Image image = offscreen.Draw();
        test::KeepInDir(image, "LOOK_PNG_DIR", name);
        return image;
    }
};

TEST_F(LookRender, TheFloorShowsRingsInTheLevelColourOnADarkerGround) {
    Draw("level_start.png");
    fightview::EnterFight(h);
    std::string error;
    const auto data = content::LoadGameData(std::filesystem::path(ARENA_SOURCE_DIR) / "content", error);
    ASSERT_TRUE(data) << error;
    const float radius = data->levels.levels[kLevel].arena.radius;
    Look({0, 24, -16}, {0, 0, 1});
    const render::Image image = Draw("arena.png");

    // Round the inner ring and half-way out to the middle one (which the portrait view cuts off at its
    // sides); a robot or an aim cone may stand on a few of the points.
    int ringsBrighter = 0;
    const int angles = 12;
    for (int i = 0; i < angles; ++i) {
        const float a = 2 * 3.14159265f * (i + 0.5f) / angles;
        const Vector3 d(std::cos(a), 0, std::sin(a));
        const int ring = Sum(PixelOf(image, d * (radius * 0.3f)));
        const int between = Sum(PixelOf(image, d * (radius * 0.46f)));
        ringsBrighter += ring > between + 45;
    }
    EXPECT_GE(ringsBrighter, angles - 3) << "the painted rings do not stand out from the floor";
}

TEST_F(LookRender, ARobotStandsInASoftBlobWhileShadowMapsAreOff) {
    const fightview::Fight fight = fightview::EnterFight(h);
    ASSERT_GE(fight.near.size(), 2u);
    ASSERT_FALSE(engine::QualitySettings::shadowsEnabled()) << "the game's fight runs without shadow maps";
    Look({0.4f, 2.4f, -4.6f}, {0.2f, 0.9f, 1.2f});
    const render::Image image = Draw("three_robots.png");

    // Between the player's feet the floor lies in its blob, darker than open floor in front of it.
    const int under = Sum(PixelOf(image, {0, 0, 0}));
    const int open = Sum(PixelOf(image, {0.3f, 0, -1.4f}));
    EXPECT_LT(under, open - 60) << "no blob shadow under the robot";
}

}  // namespace
