// Every kept damaged preferences file (tests/fuzz_cases/prefs/, where scripts/fuzz writes what crashed the
// store) is opened again: the store must come up usable, read each kind under the game's keys with sane
// results, and take a write, never crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/debug.h"
#include "engine/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

TEST(PrefsFuzzCases, EveryKeptFileOpensToAUsableStore) {
    const fs::path folder = fs::path(ARENA_SOURCE_DIR) / "tests" / "fuzz_cases" / "prefs";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    const fs::path dir = fs::path(testing::TempDir()) / ("arena_prefs_cases_" + std::to_string(::getpid()));
    engine::Debug::SetEchoToStderr(false);
    for (const auto& entry : fs::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(entry.path(), dir / "prefs.sqlite");
        engine::Prefs::Open(dir);
        EXPECT_TRUE(engine::Prefs::IsOpen());
        for (const char* key : {"VIRTUAL_CURRENCY", "LEVELS_KEY", "LEVEL_NO_KEY", "GENERATION_KEY", "torso1",
                                "isSound", "k", ""}) {
            engine::Prefs::HasKey(key);
            engine::Prefs::GetInt(key, 7);
            EXPECT_FALSE(std::isnan(engine::Prefs::GetFloat(key, 0.5f))) << key;
            engine::Prefs::GetString(key, "d");
        }
        engine::Prefs::SetInt("VIRTUAL_CURRENCY", 42);
        EXPECT_EQ(engine::Prefs::GetInt("VIRTUAL_CURRENCY"), 42);
        engine::Prefs::Close();
    }
    engine::Debug::SetEchoToStderr(true);
    fs::remove_all(dir);
}

}  // namespace
