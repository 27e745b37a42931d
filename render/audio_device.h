#pragma once
// The sound card: SDL's audio device pulling the engine's mixer from its own thread. Without a device
// the engine keeps the audio clock going itself.
#include <cstdint>

namespace render {

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output at the mixer's rate and format and starts it; false (logged) when there is
    // no usable device, in which case the engine's clock advances with frame time instead.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }

private:
    uint32_t device_ = 0;
};

}  // namespace render
