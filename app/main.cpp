// robot-arena: the game in a window with sound, or headless for tests and benchmarks.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_driver.h"
#include "app/command_line.h"
#include "app/game_loop.h"
#include "app/log_file.h"
#include "content/game_content.h"
#include "engine/core/core.h"
#include "engine/core/launch_settings.h"
#include "engine/prefs/prefs.h"

namespace {

// content/ in the source tree, unless ARENA_CONTENT_DIR points elsewhere.
std::filesystem::path ContentDirectory() {
    if (const char* overridden = std::getenv("ARENA_CONTENT_DIR"); overridden && *overridden)
        return overridden;
    return ARENA_CONTENT_DIR;
}

bool StartGame() {
    if (!content::RegisterGame(ContentDirectory())) {
        std::fprintf(stderr, "robot-arena: the game's content in %s cannot be loaded (see the log)\n",
                     ContentDirectory().string().c_str());
        return false;
    }
    engine::Engine::Start(0);
    return true;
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

    const std::filesystem::path dataDir = options.dataDir.value_or(engine::Prefs::DefaultDataDir());
    const auto seed = options.seed.value_or(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
    app::LogFile log;
    // The log opens when the game is sure to run, so "no display" leaves no empty log behind.
    auto startGame = [&] {
        log.Open(dataDir);
        engine::Debug::Logf("robot-arena: data in {}", dataDir.string());
        engine::Prefs::Open(dataDir);
        engine::Random::InitState(seed);
        engine::Debug::Logf("random seed {}", seed);
        if (options.dev) engine::Application::isDevelopmentBuild = true;
        engine::LaunchSettings::headless = options.headless;
        engine::LaunchSettings::autoplay = options.autoplay;
        return StartGame();
    };

    // With the driver, --frames bounds each level instead of the run.
    app::LaunchOptions loopOptions = options;
    std::unique_ptr<app::autoplay::AutoplayDriver> driver;
    if (options.autoplay) {
        app::autoplay::AutoplaySettings settings;
        settings.seed = seed;
        settings.levels = options.levels.value_or(1);
        if (options.frames) settings.framesPerLevel = *options.frames;
        driver = std::make_unique<app::autoplay::AutoplayDriver>(settings);
        loopOptions.frames.reset();
    }
    const int code = options.headless ? app::RunHeadless(loopOptions, startGame, driver.get())
                                      : app::RunWindowed(loopOptions, startGame, driver.get());
    engine::Prefs::Close();
    return code;
}
