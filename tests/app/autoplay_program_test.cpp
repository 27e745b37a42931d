// The program played by its autoplay driver, as tests and scripts run it: the lines on standard output
// and the exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "spawned_program.h"

namespace {

struct Played {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output only: the driver's interface
    std::string log;                 // the game's log file
    // The store the run left behind.
    int levelIndex = -1;  // "LEVELS_KEY"
    int levelNo = -1;     // "LEVEL_NO_KEY"
    int coins = -1;       // "VIRTUAL_CURRENCY"
    int weapons = 0;      // weapons owned ("gun1" to "gun11")
};

Played Autoplay(const std::string& name, const std::string& arguments) {
    // The process id keeps two suites run at once on one machine out of each other's directories.
    const auto dir = std::filesystem::path(testing::TempDir()) /
                     ("robot_arena_autoplay_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::string command = "'" ARENA_BINARY "' --headless --autoplay --data-dir '" + dir.string() +
                                "' " + arguments + " 2>/dev/null";
    Played played;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return played;
    std::string out;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    played.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream split(out);
    for (std::string line; std::getline(split, line);) played.lines.push_back(line);
    std::ifstream log(dir / "robot-arena.log");
    played.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    if (std::filesystem::exists(dir / "prefs.sqlite") && engine::Prefs::Open(dir)) {
        played.levelIndex = engine::Prefs::GetInt("LEVELS_KEY", -1);
        played.levelNo = engine::Prefs::GetInt("LEVEL_NO_KEY", -1);
        played.coins = engine::Prefs::GetInt("VIRTUAL_CURRENCY", -1);
        for (int gun = 1; gun <= 11; ++gun)
            if (engine::Prefs::GetInt("gun" + std::to_string(gun), 0) == 1) ++played.weapons;
        engine::Prefs::Close();
    }
    std::filesystem::remove_all(dir);
    return played;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

TEST(AutoplayProgram, PlaysTheFirstLevelToItsEndAndReportsIt) {
    const Played run = Autoplay("level", "--levels 1 --seed 5");
    ASSERT_EQ(run.exitCode, 0) << Joined(run.lines);
    ASSERT_EQ(run.lines.size(), 2u) << Joined(run.lines);
    // A first launch plays the tutorial: shown as level 1, stored as index 0.
    const std::regex level(
        R"(autoplay: level=1 index=0 result=(won|lost) game_seconds=([0-9]+\.[0-9]{2}) kills=([0-9]+) frames=([0-9]+) coins=([0-9]+) balance=([0-9]+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(run.lines[0], m, level)) << run.lines[0];
    const bool won = m[1] == "won";
    const int frames = std::stoi(m[4]);
    // Frames are stepped at 60 per second; game time runs no faster (the kill shot's slow motion slows it).
    EXPECT_GT(std::stod(m[2]), 0);
    EXPECT_LE(std::stod(m[2]), frames / 60.0 + 0.05);
    if (won) EXPECT_GT(std::stoi(m[3]), 0) << "won without a kill";
    EXPECT_EQ(run.lines[1],
              std::string("autoplay: levels=1 won=") + (won ? "1" : "0") + " lost=" + (won ? "0" : "1"));
    // It got there through the assembly screen: four parts and a weapon, dragged.
    EXPECT_NE(run.log.find("PartsView: SelectThisWeapon"), std::string::npos);
}

TEST(AutoplayProgram, ALevelNotFinishedWithinTheFramesFailsTheRunAndSaysWhereItStood) {
    const Played run = Autoplay("stuck", "--frames 45 --seed 5");
    EXPECT_EQ(run.exitCode, 1) << Joined(run.lines);
    ASSERT_EQ(run.lines.size(), 2u) << Joined(run.lines);
    const std::regex stuck(
        R"(autoplay: level=1 index=0 not finished after 45 frames: page=(\w+) player=alive opponents_alive=([0-9]+) parts_chosen=([0-9]+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(run.lines[0], m, stuck)) << run.lines[0];
    EXPECT_EQ(m[1], "UIMenu");  // still on the assembly screen after three quarters of a second
    EXPECT_GT(std::stoi(m[2]), 0);
    EXPECT_EQ(run.lines[1], "autoplay: levels=0 won=0 lost=0");
}

// Three levels in a row across scene reloads, the game-over page continued (or left through its video
// bonus, which an odd seed takes while videos are offered): the store agrees with every printed line.
TEST(AutoplayProgram, PlaysLevelsInARowThroughTheGameOverPageAndTheStoreAgreesWithItsLines) {
    setenv("ROBOT_ARENA_REWARDED_VIDEO_MODE", "always", 1);
    const Played run = Autoplay("levels", "--levels 3 --seed 7");
    unsetenv("ROBOT_ARENA_REWARDED_VIDEO_MODE");
    ASSERT_EQ(run.exitCode, 0) << Joined(run.lines);
    const std::regex levelLine(
        R"(autoplay: level=([0-9]+) index=([0-9]+) result=(won|lost) game_seconds=[0-9]+\.[0-9]{2} kills=[0-9]+ frames=[0-9]+ coins=([0-9]+) balance=([0-9]+))");
    const std::regex bonusLine(R"(autoplay: level=([0-9]+) bonus=([0-9]+) balance=([0-9]+))");
    struct Level {
        int number, index;
        bool won;
        int coins, balance;
    };
    std::vector<Level> levels;
    int bonuses = 0;
    for (const std::string& line : run.lines) {
        std::smatch m;
        if (std::regex_match(line, m, levelLine)) {
            levels.push_back(
                {std::stoi(m[1]), std::stoi(m[2]), m[3] == "won", std::stoi(m[4]), std::stoi(m[5])});
        } else if (std::regex_match(line, m, bonusLine)) {
            ASSERT_FALSE(levels.empty()) << line;
            const Level& paid = levels.back();
            EXPECT_EQ(std::stoi(m[1]), paid.number) << line;
            EXPECT_EQ(std::stoi(m[2]), 3 * paid.coins)
                << "the bonus is three times the level's coins: " << line;
            EXPECT_EQ(std::stoi(m[3]), paid.balance + 3 * paid.coins) << line;
            ++bonuses;
        }
    }
    ASSERT_EQ(levels.size(), 3u) << Joined(run.lines);
    EXPECT_EQ(levels[0].number, 1);
    EXPECT_EQ(levels[0].index, 0);
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        if (!l.won) EXPECT_EQ(l.coins, 0) << "a loss pays nothing";
        if (l.won) EXPECT_EQ(l.coins % 5, 0) << "5 coins a carried part, 200 on a boss level";
        if (i + 1 < levels.size()) {
            // The next level is the one the game stored: a win moves on, a loss plays the level again.
            EXPECT_EQ(levels[i + 1].index, l.won ? l.index + 1 : l.index) << Joined(run.lines);
            EXPECT_EQ(levels[i + 1].number, l.won ? l.number + 1 : l.number) << Joined(run.lines);
        }
    }
    // An odd seed takes the bonus on every page it continues from while a video is offered.
    EXPECT_GE(bonuses, 1) << Joined(run.lines);
    const Level& last = levels.back();
    EXPECT_EQ(run.levelIndex, last.won ? last.index + 1 : last.index);
    EXPECT_EQ(run.levelNo, last.won ? last.number + 1 : last.number);
    EXPECT_EQ(run.coins, last.balance);
    EXPECT_EQ(run.lines.back(),
              "autoplay: levels=3 won=" +
                  std::to_string(
                      std::count_if(levels.begin(), levels.end(), [](const Level& l) { return l.won; })) +
                  " lost=" + std::to_string(std::count_if(levels.begin(), levels.end(), [](const Level& l) {
                      return !l.won;
                  })));
}

// The road from the first launch through the first boss level and on: the tutorial, three fights, the
// boss level (its fight, the big robot, the duel and the gift box) and the level after it, all won in a
// row by the driver's play alone. A run is the same for the same seed; seed 3 is one the driver wins
// throughout (most seeds do).
TEST(AutoplayProgram, PlaysFromTheFirstLevelThroughTheBossDuelAndOnWinningEveryLevel) {
    const Played run = Autoplay("road", "--levels 6 --seed 3");
    ASSERT_EQ(run.exitCode, 0) << Joined(run.lines);
    const std::regex levelLine(
        R"(autoplay: level=([0-9]+) index=([0-9]+) result=(won|lost) game_seconds=[0-9]+\.[0-9]{2} kills=([0-9]+) frames=[0-9]+ coins=([0-9]+) balance=[0-9]+)");
    struct Level {
        int number, index;
        bool won;
        int kills, coins;
    };
    std::vector<Level> levels;
    for (const std::string& line : run.lines) {
        std::smatch m;
        if (std::regex_match(line, m, levelLine))
            levels.push_back(
                {std::stoi(m[1]), std::stoi(m[2]), m[3] == "won", std::stoi(m[4]), std::stoi(m[5])});
    }
    ASSERT_EQ(levels.size(), 6u) << Joined(run.lines);
    constexpr int kBossIndex = 4;  // the first arena that ends in a duel
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("level line " + std::to_string(i));
        EXPECT_EQ(levels[i].number, i + 1);
        EXPECT_EQ(levels[i].index, i);
        EXPECT_TRUE(levels[i].won) << Joined(run.lines);
        EXPECT_GT(levels[i].kills, 0);
        // A boss level pays 200 on top of 5 a carried part.
        if (i == kBossIndex) EXPECT_GT(levels[i].coins, 200);
        if (i != kBossIndex) EXPECT_LT(levels[i].coins, 200);
    }
    EXPECT_EQ(run.lines.back(), "autoplay: levels=6 won=6 lost=0");
    // One duel, played through with taps, in the boss level.
    const size_t begins = run.log.find("autoplay: the duel begins");
    ASSERT_NE(begins, std::string::npos) << run.log.substr(0, 4000);
    EXPECT_EQ(run.log.find("autoplay: the duel begins", begins + 1), std::string::npos);
    std::smatch over;
    ASSERT_TRUE(
        std::regex_search(run.log, over, std::regex("autoplay: the duel is over after ([0-9]+) taps")));
    EXPECT_GT(std::stoi(over[1]), 0);
    const size_t bossStart = run.log.find("levelStart " + std::to_string(kBossIndex + 1));
    const size_t afterBoss = run.log.find("levelStart " + std::to_string(kBossIndex + 2));
    EXPECT_LT(bossStart, begins);
    EXPECT_GT(afterBoss, begins);
    // The won duel's gift box granted a weapon (the starter laser is the only other one owned).
    EXPECT_EQ(run.weapons, 2);
    EXPECT_EQ(run.levelIndex, 6);
}

}  // namespace

// With every weapon owned, seeds 0 to 10 arm each of the eleven kinds once; every level is played to its
// end without a sanitizer report. The programs run side by side to keep the test short.
TEST(AutoplayProgram, EachWeaponKindPlaysALevelToItsEnd) {
    using namespace apptest;
    constexpr int kKinds = 11;
    std::vector<fs::path> dirs;
    std::vector<pid_t> runs;
    for (int seed = 0; seed < kKinds; ++seed) {
        const fs::path dir = CleanDirectory("weapon_" + std::to_string(seed));
        ASSERT_TRUE(engine::Prefs::Open(dir));
        for (int gun = 1; gun <= kKinds; ++gun) engine::Prefs::SetInt("gun" + std::to_string(gun), 1);
        engine::Prefs::Close();
        dirs.push_back(dir);
        runs.push_back(Spawn(Arena({"--headless", "--autoplay", "--levels", "1", "--seed",
                                    std::to_string(seed), "--data-dir", dir.string()}),
                             dir / "out.txt"));
    }
    std::set<std::string> kinds;
    for (int seed = 0; seed < kKinds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const int code = WaitFor(runs[seed]);
        const std::string out = ReadText(dirs[seed] / "out.txt");
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find("autoplay: levels=1 "), std::string::npos) << out;
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
        const std::string log = ReadText(dirs[seed] / "robot-arena.log");
        const std::regex chosen("SelectThisWeapon: ([A-Za-z]+)");
        std::smatch match;
        if (std::regex_search(log, match, chosen)) kinds.insert(match[1]);
        fs::remove_all(dirs[seed]);
    }
    EXPECT_EQ(kinds.size(), static_cast<size_t>(kKinds));
}
