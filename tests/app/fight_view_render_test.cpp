// The game's scene drawn offscreen from the fight's follow camera, the way a phone shows it: the ground
// must fill the top of the picture (no empty sky). Set FIGHT_VIEW_PNG to a file path to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/global_data.h"
#include "render/image.h"
#include "render/scene_renderer.h"
#include "render/window.h"
#include "tests/content/fight_view.h"
#include "tests/support/harness.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

const std::filesystem::path kContentDir = std::filesystem::path(ARENA_SOURCE_DIR) / "content";

// Share of the pixels of row y that show the camera's clear colour.
double SkyShare(const render::Image& image, int y, const engine::Color& sky) {
    int count = 0;
    for (int x = 0; x < image.width; ++x) {
        const auto p = image.At(x, y);
        const auto near = [](uint8_t v, float c) { return std::abs(v - c * 255.f) < 3; };
        if (near(p.r, sky.r) && near(p.g, sky.g) && near(p.b, sky.b)) ++count;
    }
    return static_cast<double>(count) / image.width;
}

void Keep(const render::Image& image) {
    if (const char* path = std::getenv("FIGHT_VIEW_PNG")) {
        std::string error;
        EXPECT_TRUE(render::WritePng(path, image, &error)) << error;
    }
}

class ViewRender : public ::testing::Test {
protected:
    void SetUp() override {
        render::WindowOptions options;
        options.offscreen = true;
        options.width = kWidth;
        options.height = kHeight;
        opened_ = render::Window::Open(options);
        if (!opened_.window) GTEST_SKIP() << "no offscreen GL: " << opened_.message;
        ASSERT_TRUE(renderer_.Init());
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        engine::Prefs::SetInt("LEVELS_KEY", 1);  // a fight level, not the tutorial
        ASSERT_TRUE(content::RegisterGame(kContentDir));
        engine::Engine::Start(0);
        h_.Step(2);
    }
    void TearDown() override { game::GlobalData::ResetAll(); }

    render::Image Draw() {
        renderer_.DrawScene(kWidth, kHeight);
        return renderer_.ReadPixels(kWidth, kHeight);
    }

    test::Harness h_;
    render::Window::OpenResult opened_;
    render::SceneRenderer renderer_;
};

TEST_F(ViewRender, TheFightViewShowsGroundUpToTheTopOfTheScreen) {
    fightview::EnterFight(h_);
    const render::Image image = Draw();
    Keep(image);
    const engine::Color sky = engine::Camera::main()->backgroundColor;
    for (int y = 0; y < kHeight / 4; y += 8) EXPECT_LT(SkyShare(image, y, sky), 0.02) << "row " << y;
}

}  // namespace
