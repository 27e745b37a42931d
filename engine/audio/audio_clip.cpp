/*
 * Builds sound clips whose data holds whole frames only: Create repairs the format and trims the
 * samples before the private constructor derives the frame count, and Sample reads within those
 * bounds.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/debug.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    if (channels < 1 || frequency < 1) {
        Debug::LogErrorf("AudioClip '{}': {} channel(s) at {} Hz is not a valid format; using mono 48000 Hz",
                         name, channels, frequency);
        channels = 1;
        frequency = 48000;
    }
    // Channels must be at least 1 by now, or the modulo would divide by zero. Seven stereo samples
    // are cut to six, which is three frames.
    const size_t whole = interleaved.size() - interleaved.size() % static_cast<size_t>(channels);
    interleaved.resize(whole);
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

// frames_ is computed from data_, which is declared earlier and so already filled; the data
// parameter has been moved from by then.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(data)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int>(data_.size() / static_cast<size_t>(channels))) {}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.f;
    // Frame 3, channel 1 of a stereo clip is index 7.
    return data_[static_cast<size_t>(frame) * channels_ + channel];
}

}  // namespace engine
