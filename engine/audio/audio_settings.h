#pragma once
// The audio clock and output format. The clock counts mixed output frames, so it advances with the sound
// the listener hears (device attached) or with unscaled frame time (headless).
namespace engine {

struct AudioSettings {
    static constexpr int outputSampleRate = 48000;  // Hz of the mixer's output
    static constexpr int outputChannels = 2;        // interleaved stereo

    // Seconds of audio mixed so far (the clock scheduled starts and ends compare against). Any thread.
    static double dspTime();

    // True once the window's audio device pulls AudioMixer::Mix from its own thread; while false (headless,
    // tests) the engine's audio phase mixes each frame's unscaled time into a scratch buffer instead.
    static void SetDeviceAttached(bool attached);
    static bool deviceAttached();
};

}  // namespace engine
