// The program played by its autoplay driver, as tests and scripts run it: the lines on standard output
// and the exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Played {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output only: the driver's interface
    std::string log;                 // the game's log file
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
        R"(autoplay: level=1 index=0 result=(won|lost) game_seconds=([0-9]+\.[0-9]{2}) kills=([0-9]+) frames=([0-9]+))");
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

}  // namespace
