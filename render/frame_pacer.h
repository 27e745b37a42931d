#pragma once
// Keeps a windowed game from running faster than Application::targetFrameRate and measures each
// frame's length for the engine's tick.
#include <chrono>

namespace render {

class FramePacer {
public:
    FramePacer();
    // Sleeps until the next frame is due (when ahead of the target rate) and returns the seconds since the
    // previous call. A target of 0 or less means "as fast as vsync allows".
    float WaitForNextFrame();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point previous_;
    Clock::time_point due_;
};

}  // namespace render
