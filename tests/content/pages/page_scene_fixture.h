#pragma once
// The game's own scene for the page tests, on a stored level of the test's choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "content/game_content.h"
#include "engine/prefs/prefs.h"
#include "engine/services/consent_sdk.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/control/level_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/economy/store_manager.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui.h"
#include "game/screens/ui_game_play.h"
#include "game/screens/ui_menu.h"
#include "tests/support/harness.h"

namespace pagetest {

class PageSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        game::StoreManager::OnPurchaseComplete.Clear();
        engine::Application::isDevelopmentBuild = false;
        ASSERT_TRUE(content::RegisterGame(std::filesystem::path(ARENA_SOURCE_DIR) / "content"));
    }
    void TearDown() override {
        engine::Application::isDevelopmentBuild = wasDevelopmentBuild_;
        game::GlobalData::ResetAll();
        engine::Time::timeScale = 1;
    }

    // Starts (or reloads) the scene on stored level index `levelIndex` (0 = the tutorial), one frame on.
    void StartAt(int levelIndex) {
        if (levelIndex > 0) {
            engine::Prefs::SetInt("LEVELS_KEY", levelIndex);
            engine::Prefs::SetInt("LEVEL_NO_KEY", levelIndex + 1);
        }
        if (started_) {
            engine::SceneManager::LoadScene(0);
        } else {
            engine::Engine::Start(0);
            started_ = true;
        }
        h.Step();
        ASSERT_TRUE(game::UIMenu::Instance);
        menu = game::UIMenu::Instance;
    }
    // The fight page, shown as the assembly's end asks for it; false when it did not come.
    bool EnterFight() {
        game::Controller::self->gameController->DoPlay();
        return h.StepUntil([] { return game::UIGamePlay::Instance && game::UIGamePlay::Instance->enabled(); },
                           60);
    }
    game::RobotAssembleController& assembler() { return *game::Controller::self->robotAssembleController; }
    game::RobotSpawnController& spawner() { return *game::Controller::self->robotSpawnController; }
    game::LevelController& levels() { return *game::Controller::self->levelController; }

    test::Harness h;
    engine::Ref<game::UIMenu> menu;
    bool started_ = false;
    bool wasDevelopmentBuild_ = engine::Application::isDevelopmentBuild;
};

// The page scene with the service stand-ins reset around each test and their settings back to the
// defaults after it.
class PageServicesTest : public PageSceneTest {
protected:
    void SetUp() override {
        PageSceneTest::SetUp();
        ResetServices();
    }
    void TearDown() override {
        ResetServices();
        engine::ServiceSettings::SetCurrent({});
        PageSceneTest::TearDown();
    }
    // No callbacks waiting, the video and consent stand-ins at their start.
    static void ResetServices() {
        engine::ServiceCallbacks::Clear();
        engine::RewardedVideoSdk::Reset();
        engine::ConsentSdk::Reset();
    }
    // The video stand-in in mode (a video lasting seconds, when given) with no consent asked, for the scene
    // loads that follow.
    static void Videos(engine::RewardedVideoMode mode, std::optional<float> seconds = {}) {
        engine::ServiceSettings s = engine::ServiceSettings::Current();
        s.rewardedVideoMode = mode;
        if (seconds) s.rewardedVideoSeconds = *seconds;
        s.consentMode = engine::ConsentMode::NotRequired;
        engine::ServiceSettings::SetCurrent(s);
    }
};

}  // namespace pagetest
