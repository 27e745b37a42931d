// The game's own scene on its first boss level, drawn offscreen: the robot is assembled by the pointer,
// the fight's opponents fall, the intro hands over to the duel, taps punch and kick the boss down and the
// gift box opens. Set DUEL_PNG_DIR to keep the pictures (duel.png, gift.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/combat/boss_common_view.h"
#include "game/combat/common_view.h"
#include "game/combat/no_position.h"
#include "game/combat/part.h"
#include "game/combat/parts_view.h"
#include "game/control/controller.h"
#include "game/control/level_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/economy/store_manager.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui_game_play.h"
#include "render/image.h"
#include "tests/app/offscreen_render.h"

namespace {

constexpr int kWidth = test::kRenderWidth;
constexpr int kHeight = test::kRenderHeight;
constexpr int kFirstBossLevel = 4;

class DuelRender : public test::OffscreenGameTest {
protected:
    void SetUp() override {
        OffscreenGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Prefs::SetInt("LEVELS_KEY", kFirstBossLevel);
        engine::Prefs::SetInt("LEVEL_NO_KEY", kFirstBossLevel + 1);
        StartGame(3);
    }

    void Keep(const char* name) { test::KeepInDir(offscreen.Draw(), "DUEL_PNG_DIR", name); }
};

TEST_F(DuelRender, TapsFellTheBossAndTheGiftBoxOpensOverTheDuelStage) {
    game::Controller& registry = *game::Controller::self;
    game::RobotAssembleController& assembler = *registry.robotAssembleController;
    FinishAssembly();
    h.StepSeconds(0.5f);

    game::CommonView* player = assembler.robotCView.get();
    for (const auto& opponent : registry.robotSpawnController->opponentPlayerList)
        if (opponent && !opponent->isPlayerDead) opponent->OnDead(player, game::kNoPosition, false);
    ASSERT_TRUE(h.StepUntil([] { return game::GlobalData::isStartBossFight; }, 60 * 30));

    game::LevelView& view = *registry.levelController->currentLevelView;
    ASSERT_TRUE(view.playerBossCommonView);
    game::BossCommonView& boss = *view.playerBossCommonView->opponentBoss;
    EXPECT_TRUE(view.bossArena->activeInHierarchy());
    EXPECT_TRUE(game::UIGamePlay::Instance->bossFightPanel->activeInHierarchy());

    // The player taps anywhere on the screen; from 3 s on each tap attacks.
    h.StepSeconds(3.1f);
    const engine::Vector2 tapAt{kWidth / 2.f, kHeight / 2.f};
    for (int i = 0; i < 3; ++i) {
        input.Tap(tapAt);
        h.StepSeconds(0.85f);
    }
    EXPECT_LT(boss.totalHealth, 100.f);
    input.Tap(tapAt);
    h.StepSeconds(0.3f);  // mid-swing
    Keep("duel.png");
    for (int i = 0; i < 6 && !boss.isDead; ++i) {
        h.StepSeconds(0.6f);
        input.Tap(tapAt);
    }
    ASSERT_TRUE(h.StepUntil([&] { return boss.isDead; }, 120));
    h.StepSeconds(2.3f);  // the box is open and the part risen
    EXPECT_TRUE(view.boxGlowLight->activeInHierarchy());
    Keep("gift.png");
    ASSERT_TRUE(h.StepUntil([] { return game::GlobalData::isGameOver; }, 120));
    EXPECT_TRUE(registry.levelController->isSuccess);
}

}  // namespace
