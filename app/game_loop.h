#pragma once
// The frame loops of robot-arena: windowed (window, sound, input, paced frames) and headless (fixed
// steps as fast as possible). Each returns the program's exit code.
#include <functional>

#include "app/command_line.h"

namespace app {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;  // bad command line, no display for a window, data directory in use or unusable

// What starting the game came to: kExitOk when it runs, else the exit code the program stops with. A type
// of its own, so that a plain true or false can never pass for an exit code.
struct StartResult {
    int exitCode = kExitOk;
};

// Claims the data directory, registers the game and loads its first scene.
using GameStarter = std::function<StartResult()>;

// Plays along frame by frame (the autoplay driver): queues input before every tick and may end the run
// after one.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    virtual void BeforeFrame() = 0;
    // False ends the run.
    virtual bool AfterFrame() = 0;
    // Called once when the loop ends; the driver's exit code.
    virtual int Finish() = 0;
};

// With a driver the run ends when the driver says so (or as without one); a failed driver fails the run.
int RunWindowed(const LaunchOptions& options, const GameStarter& startGame, FrameDriver* driver = nullptr);
int RunHeadless(const LaunchOptions& options, const GameStarter& startGame, FrameDriver* driver = nullptr);

}  // namespace app
