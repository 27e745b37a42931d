#pragma once
// How the program was started, for the few game parts that behave differently in unattended runs.
namespace engine {

struct LaunchSettings {
    static inline bool headless = false;  // no window, no audio device, frames stepped as fast as possible
    static inline bool autoplay = false;  // a test driver plays the game (assemble, steer, fire, continue)
};

}  // namespace engine
