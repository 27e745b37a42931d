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
#include "tests/app/offscreen_render.h"
#include "tests/content/fight_view.h"

namespace {

constexpr int kHeight = test::kRenderHeight;

// Share of the pixels of row y that show the sky, as the same camera draws it over an empty scene.
double SkyShare(const render::Image& image, int y, const render::Image& sky) {
    int count = 0;
    for (int x = 0; x < image.width; ++x) {
        const auto p = image.At(x, y), s = sky.At(x, y);
        const auto near = [](uint8_t a, uint8_t b) { return std::abs(a - b) < 3; };
        if (near(p.r, s.r) && near(p.g, s.g) && near(p.b, s.b)) ++count;
    }
    return static_cast<double>(count) / image.width;
}

// Runs with the build's own development setting; this test never turned it off.
class ViewRender : public test::OffscreenGameTest {
protected:
    ViewRender() : OffscreenGameTest(false) {}
    void SetUp() override {
        OffscreenGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Prefs::SetInt("LEVELS_KEY", 1);  // a fight level, not the tutorial
        StartGame(2);
    }
};

TEST_F(ViewRender, TheFightViewShowsGroundUpToTheTopOfTheScreen) {
    fightview::EnterFight(h);
    const render::Image image = offscreen.Draw();
    test::KeepWithPrefix(image, "FIGHT_VIEW_PNG");
    render::DrawList empty;
    empty.hasCamera = true;
    empty.camera = offscreen.renderer.lastFrame().camera;
    offscreen.renderer.Draw(empty, test::kRenderWidth, kHeight);
    const render::Image sky = offscreen.renderer.ReadPixels(test::kRenderWidth, kHeight);
    ASSERT_GT(SkyShare(sky, 0, sky), 0.99);
    for (int y = 0; y < kHeight / 4; y += 8) EXPECT_LT(SkyShare(image, y, sky), 0.02) << "row " << y;
}

}  // namespace
