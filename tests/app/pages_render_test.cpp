// The game's own scene played through the pointer, drawn offscreen: the menu page during the assembly and
// the fight page while the player steers with the page's stick. Set PAGES_PNG_DIR to keep the pictures
// (menu.png, fight.png, boost.png, marker.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/common_view.h"
#include "game/combat/part.h"
#include "game/combat/parts_view.h"
#include "game/control/controller.h"
#include "game/control/game_joystick.h"
#include "game/control/player_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/economy/store_manager.h"
#include "game/foundation/global_data.h"
#include "game/screens/target_indicator.h"
#include "game/screens/ui_game_play.h"
#include "game/screens/ui_menu.h"
#include "render/image.h"
#include "render/scene_renderer.h"
#include "render/window.h"
#include "tests/app/offscreen_render.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

namespace {

// Plays the scene from level 3 by simulated pointer and key input, steps time forward through the
// harness, then checks the state of the game objects and, for the target marker, the drawn pixels
// as well. SetUp opens the window first because the renderer needs its GL context, and writes the
// level prefs before the scene starts. Each test assembles the robot before it touches the stick,
// the boost button or a marker, which belong to the fight. Pictures are drawn after the steps, so
// they show the state the last step left.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class PagesRender : public ::testing::Test {
protected:
    void SetUp() override {
        opened_ = test::OpenOffscreenWindow(kWidth, kHeight);
        if (!opened_.window) GTEST_SKIP() << "no offscreen GL: " << opened_.message;
        ASSERT_TRUE(renderer_.Init());
        test::FreshPlayersStore();
        // Level 3: the progression strip shows.
        engine::Prefs::SetInt("LEVELS_KEY", 2);
        // For the same level 3 this key holds 3 while LEVELS_KEY holds 2, so change the two
        // together.
        engine::Prefs::SetInt("LEVEL_NO_KEY", 3);
        test::StartGameScene(h, 3);
    }
    // GoogleTest runs this even when SetUp skipped or failed, so it relies on nothing that SetUp
    // made.
    void TearDown() override {
        engine::Application::isDevelopmentBuild = wasDevelopmentBuild_;
        game::GlobalData::ResetAll();
    }

    // Draws even when no directory is set, so the renderer is exercised in each run; only the file
    // is optional. A failed write fails the test but lets it go on.
    void Keep(const char* name) {
        renderer_.DrawScene(kWidth, kHeight);
        const char* dir = std::getenv("PAGES_PNG_DIR");
        if (!dir) return;
        std::string error;
        EXPECT_TRUE(render::WritePng(std::filesystem::path(dir) / name, renderer_.ReadPixels(kWidth, kHeight),
                                     &error))
            << error;
    }
    // Assembles all four slots and the shown weapon by the pointer and waits for the fight view.
    void AssembleAndFight() {
        test::FinishAssembly(h, input);
        // A fatal assertion leaves only the function it stands in, so the failure must be looked
        // for here before time moves on.
        if (HasFatalFailure()) return;
        h.StepSeconds(1);  // the camera blends to the fight view
    }

    test::Harness h;
    // Built from h, so it must stay declared after it.
    test::UiInput input{h};
    render::Window::OpenResult opened_;
    // Declared after opened_, so it is destroyed first, while the window is still there.
    render::SceneRenderer renderer_;
    bool wasDevelopmentBuild_ = engine::Application::isDevelopmentBuild;
};

TEST_F(PagesRender, AssembledByThePointerTheRobotFightsAndRunsWithThePagesStick) {
    game::RobotAssembleController& assembler = *game::Controller::self->robotAssembleController;
    game::UIMenu& menu = *game::UIMenu::Instance;
    // The list is read again on each pass, so the second choice takes whatever stands first by
    // then.
    for (int slot = 0; slot < 2; ++slot) test::ChooseShown(input, *assembler.partsViewList[0]);
    EXPECT_NE(menu.health->text, "0");  // two chosen parts add their stats
    Keep("menu.png");

    // The loop above has filled two slots, so the assembly goes on from 2.
    ASSERT_NO_FATAL_FAILURE(test::FinishAssembly(h, input, 2));
    h.StepSeconds(1);  // the camera blends to the fight view

    game::CommonView& robot = *assembler.robotCView;
    const engine::Vector3 start = robot.transform()->position();
    auto* stick =
        static_cast<const engine::RectTransform*>(game::UIGamePlay::Instance->joystick->transform());
    const engine::Vector2 centre = test::UiInput::ScreenCentre(stick);
    input.Press(centre);
    // The offset is 100 long (60 and 80 along the axes). The pointer stays down until Release, so
    // the stick is held through the steps and the picture.
    input.MoveTo(centre + engine::Vector2(60, 80), 10);
    h.StepSeconds(0.8f);
    EXPECT_GT((robot.transform()->position() - start).magnitude(), 1.f) << "the stick does not steer";
    Keep("fight.png");
    input.Release();
}

TEST_F(PagesRender, TheBoostButtonSpinsTheRobotInAStarOfBeams) {
    AssembleAndFight();
    game::PlayerController& boost = *game::Controller::self->playerController;
    ASSERT_EQ(boost.laserboostBulletList.size(), 17u) << "the fight start fills the beams";
    // Set before the key press that has to bring up the boost button. The flag is static and
    // outlives the fixture, so TearDown puts the old value back.
    engine::Application::isDevelopmentBuild = true;
    input.PressKey(engine::KeyCode::U);
    game::UIGamePlay& page = *game::UIGamePlay::Instance;
    ASSERT_TRUE(page.boostButton->activeSelf());
    input.Tap(test::UiInput::ScreenCentre(
        static_cast<const engine::RectTransform*>(page.boostButton->transform())));
    EXPECT_TRUE(boost.isBoostRunning) << "the button releases the spin";
    EXPECT_FALSE(page.boostButton->activeSelf());
    h.StepSeconds(1.1f);  // well into the turns: the earlier beams still stand
    int standing = 0;
    for (const auto& beam : boost.laserboostBulletList) standing += beam->activeSelf() ? 1 : 0;
    EXPECT_GE(standing, 5);
    Keep("boost.png");
    // The limit of 180 makes a spin that never ends fail here instead of looping on.
    ASSERT_TRUE(h.StepUntil([&boost] { return !boost.isBoostRunning; }, 180));
    EXPECT_EQ(boost.numOfPartsToBoost, 12);
}

TEST_F(PagesRender, AnOpponentOffToTheRightShowsARedArrowAtTheRightEdge) {
    AssembleAndFight();
    game::TargetIndicator* marker = nullptr;
    // There is no break, so the last marker that has an icon, is not suppressed and has a living
    // owner is taken.
    for (game::TargetIndicator* m : engine::GameObject::FindObjectsOfType<game::TargetIndicator>())
        if (m->m_icon && !m->isNotToShowIndicator && m->cView && !m->cView->isPlayerDead) marker = m;
    ASSERT_TRUE(marker) << "no opponent carries a marker";
    const engine::Transform& cam = *engine::Camera::main()->transform();
    // 80 to the right and 20 ahead is about 76 degrees off the view axis: beside the view, yet not
    // behind the camera. The next line puts the marker's own height back.
    engine::Vector3 aside = cam.position() + cam.right() * 80 + cam.forward() * 20;
    aside.y = marker->transform()->position().y;
    marker->transform()->SetPosition(aside);
    h.Step();

    ASSERT_TRUE(marker->m_outOfScreen);
    ASSERT_TRUE(marker->m_iconImage->enabled());
    const engine::Vector3 at = marker->m_icon->position();
    EXPECT_NEAR(at.x, kWidth - marker->m_edgeBuffer, 1.f);
    renderer_.DrawScene(kWidth, kHeight);
    const render::Image shot = renderer_.ReadPixels(kWidth, kHeight);
    // The icon's y counts from the bottom and picture rows from the top, so y 100 is read at row
    // 860.
    const render::Image::Pixel centre = shot.At(static_cast<int>(at.x), kHeight - static_cast<int>(at.y));
    EXPECT_GT(centre.r, 180);
    EXPECT_LT(centre.g, 90);
    EXPECT_LT(centre.b, 90);
    Keep("marker.png");
}

}  // namespace
