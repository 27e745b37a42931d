// robot-arena: the game in a window with sound, or headless for tests and benchmarks.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_driver.h"
#include "app/command_line.h"
#include "app/content_directory.h"
#include "app/data_dir.h"
#include "app/game_loop.h"
#include "app/log_file.h"
#include "app/screenshot_target.h"
#include "content/game_content.h"
#include "engine/core/core.h"
#include "engine/core/launch_settings.h"
#include "engine/prefs/prefs.h"

namespace {

void StartGame(content::GameData data) {
    content::RegisterGame(std::move(data));
    engine::Engine::Start(0);
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "robot-arena: %s (see --help)\n", parsed.error.c_str());
        return app::kExitUsage;
    }
    const app::LaunchOptions& options = parsed.options;
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return app::kExitOk;
    }
    if (options.screenshot) {
        if (const std::string bad = app::CheckScreenshotTarget(*options.screenshot); !bad.empty()) {
            std::fprintf(stderr, "robot-arena: %s\n", bad.c_str());
            return app::kExitUsage;
        }
    }

    const auto seed = options.seed.value_or(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
    // Every data file is checked before a window opens or play starts: a bad one is the only line printed.
    std::string contentError;
    std::optional<app::LaunchContent> gameContent = app::LoadLaunchContent(contentError);
    if (!gameContent) {
        std::fprintf(stderr, "robot-arena: %s\n", contentError.c_str());
        return app::kExitFailed;
    }

    const std::filesystem::path dataDir =
        app::ChooseDataDir(options, options.dev || engine::Application::isDevelopmentBuild);
    app::DataDirLock dataDirLock;  // held until the store is closed
    app::LogFile log;
    // The log opens when the game is sure to run, so "no display" leaves no empty log behind; the data
    // directory is owned first, so a second program never truncates the first one's log.
    auto startGame = [&]() -> app::StartResult {
        if (const auto stop = app::ClaimDataDir(options, dataDir, dataDirLock)) return {*stop};
        log.Open(dataDir);
        engine::Debug::Logf("robot-arena: data in {}", dataDir.string());
        engine::Debug::Logf("robot-arena: content from {}", gameContent->directory.string());
        engine::Prefs::Open(dataDir);
        engine::Random::InitState(seed);
        engine::Debug::Logf("random seed {}", seed);
        if (options.dev) engine::Application::isDevelopmentBuild = true;
        engine::LaunchSettings::headless = options.headless;
        engine::LaunchSettings::autoplay = options.autoplay;
        StartGame(std::move(gameContent->data));
        return {app::kExitOk};
    };

    // With the driver, --frames bounds each level instead of the run.
    app::LaunchOptions loopOptions = options;
    std::unique_ptr<app::autoplay::AutoplayDriver> driver;
    if (options.autoplay) {
        app::autoplay::AutoplaySettings settings;
        settings.seed = seed;
        settings.levels = options.levels.value_or(1);
        settings.shop = options.shop;
        if (options.frames) settings.framesPerLevel = *options.frames;
        driver = std::make_unique<app::autoplay::AutoplayDriver>(settings);
        loopOptions.frames.reset();
    }
    const int code = options.headless ? app::RunHeadless(loopOptions, startGame, driver.get())
                                      : app::RunWindowed(loopOptions, startGame, driver.get());
    engine::Prefs::Close();
    return code;
}
