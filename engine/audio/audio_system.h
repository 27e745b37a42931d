#pragma once
// The engine's audio phase: sources push their fields to the mixer and, without a device, the clock
// advances by the frame's unscaled time.
namespace engine {

class AudioSystem {
public:
    // Installs the audio-phase hook (once; called when the first source is created).
    static void EnsureInstalled();
    // One audio phase: sync, then the headless clock when no device is attached.
    static void RunFrame();
};

}  // namespace engine
