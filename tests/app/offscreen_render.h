// Shared scaffolding of the offscreen render tests: a phone-sized offscreen window with its renderer, the
// game's own scene started on it, keeping a picture where an environment variable asks for one, and the
// pointer-driven robot assembly.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/combat/part.h"
#include "game/combat/parts_view.h"
#include "game/control/controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui_game_play.h"
#include "render/image.h"
#include "render/scene_renderer.h"
#include "render/window.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

namespace test {

constexpr int kRenderWidth = 540;
constexpr int kRenderHeight = 960;

// Opens a hidden window of width x height on SDL's offscreen driver.
inline render::Window::OpenResult OpenOffscreenWindow(int width, int height) {
    render::WindowOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    return render::Window::Open(options);
}

// A fresh in-memory store and global data, with the development-build keys off as in a player's copy.
inline void FreshPlayersStore() {
    engine::Prefs::OpenInMemory();
    game::GlobalData::ResetAll();
    engine::Application::isDevelopmentBuild = false;
}

// Registers the game's content and starts its scene, stepping `frames` frames when given.
inline void StartGameScene(Harness& h, int frames) {
    ASSERT_TRUE(content::RegisterGame(std::filesystem::path(ARENA_SOURCE_DIR) / "content"));
    engine::Engine::Start(0);
    if (frames > 0) h.Step(frames);
}

// Where the main camera shows a world point.
inline engine::Vector2 ScreenOf(const engine::Vector3& world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Drags the slot's shown part up past the choosing line.
inline void ChooseShown(UiInput& input, const game::PartsView& slot) {
    const game::Part& part = *slot.suitePartsList[slot.currentActivePartIndx];
    const engine::Vector3 at = part.transform()->position();
    input.Press(ScreenOf(at));
    input.MoveTo(ScreenOf({at.x, 3.8f, at.z}), 8);
    input.Release();
}

// Chooses the parts of slots [from, 4) and the shown weapon by the pointer and waits for the fight page.
inline void FinishAssembly(Harness& h, UiInput& input, int from = 0) {
    game::RobotAssembleController& assembler = *game::Controller::self->robotAssembleController;
    for (int slot = from; slot < 4; ++slot) ChooseShown(input, *assembler.partsViewList[0]);
    ChooseShown(input, *assembler.weaponHolder->GetComponentInChildren<game::PartsView>());
    ASSERT_TRUE(
        h.StepUntil([] { return game::UIGamePlay::Instance && game::UIGamePlay::Instance->enabled(); }, 180));
}

// An offscreen window of the phone's portrait size and the renderer drawing into it.
struct OffscreenRender {
    // Opens the window; false when this machine has no offscreen GL (see opened.message).
    bool Open() {
        opened = OpenOffscreenWindow(kRenderWidth, kRenderHeight);
        return static_cast<bool>(opened.window);
    }
    // Draws the current scene and reads the picture back.
    render::Image Draw() {
        renderer.DrawScene(kRenderWidth, kRenderHeight);
        return renderer.ReadPixels(kRenderWidth, kRenderHeight);
    }

    render::Window::OpenResult opened;
    render::SceneRenderer renderer;
};

// Opens `view` and its renderer, skipping the test where there is no offscreen GL.
#define OPEN_OFFSCREEN_OR_SKIP(view)                                                      \
    do {                                                                                  \
        if (!(view).Open()) GTEST_SKIP() << "no offscreen GL: " << (view).opened.message; \
        ASSERT_TRUE((view).renderer.Init());                                              \
    } while (0)

// Writes the picture to the environment variable's value followed by `suffix`, when the variable is set.
inline void KeepWithPrefix(const render::Image& image, const char* variable, const std::string& suffix = "") {
    const char* prefix = std::getenv(variable);
    if (!prefix) return;
    std::string error;
    EXPECT_TRUE(render::WritePng(std::string(prefix) + suffix, image, &error)) << error;
}

// Writes the picture as `name` in the directory the environment variable names, when it is set.
inline void KeepInDir(const render::Image& image, const char* variable, const char* name) {
    const char* dir = std::getenv(variable);
    if (!dir) return;
    std::string error;
    EXPECT_TRUE(render::WritePng(std::filesystem::path(dir) / name, image, &error)) << error;
}

// The game's own scene on an offscreen window: SetUp opens the window and a fresh in-memory store; the
// test (or a derived SetUp) sets its stored values and then calls StartGame.
class OffscreenGameTest : public ::testing::Test {
protected:
    // `playersBuild` turns the development-build keys off, as a player's copy has them.
    explicit OffscreenGameTest(bool playersBuild = true) : playersBuild_(playersBuild) {}

    void SetUp() override {
        OPEN_OFFSCREEN_OR_SKIP(offscreen);
        if (playersBuild_) {
            FreshPlayersStore();
            return;
        }
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
    }
    void TearDown() override {
        engine::Application::isDevelopmentBuild = wasDevelopmentBuild_;
        game::GlobalData::ResetAll();
    }

    // Registers the game's content and starts its scene, stepping `frames` frames when given.
    void StartGame(int frames) { StartGameScene(h, frames); }
    // Registers the game's content without starting the scene.
    void RegisterGameOnly() {
        ASSERT_TRUE(content::RegisterGame(std::filesystem::path(ARENA_SOURCE_DIR) / "content"));
    }

    // Chooses the parts of slots [from, 4) and the shown weapon by the pointer and waits for the fight page.
    void FinishAssembly(int from = 0) { test::FinishAssembly(h, input, from); }

    Harness h;
    UiInput input{h};
    OffscreenRender offscreen;

private:
    bool playersBuild_;
    bool wasDevelopmentBuild_ = engine::Application::isDevelopmentBuild;
};

}  // namespace test
