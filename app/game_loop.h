#pragma once
// The frame loops of robot-arena: windowed (window, sound, input, paced frames) and headless (fixed
// steps as fast as possible). Each returns the program's exit code.
#include <functional>

#include "app/command_line.h"

namespace app {

// Registers the game and loads its first scene; kExitOk when it started, else the exit code to stop with.
using GameStarter = std::function<int()>;

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;  // bad command line, or a window asked for where there is no display

int RunWindowed(const LaunchOptions& options, const GameStarter& startGame);
int RunHeadless(const LaunchOptions& options, const GameStarter& startGame);

}  // namespace app
