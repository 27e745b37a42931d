#pragma once
// Immutable sound data: interleaved float samples at a sample rate. Shared by the sources and the mixer
// (which may read it on the audio thread), so it never changes after creation.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Makes a clip from interleaved samples in [-1, 1]. A channel count below 1 or a rate below 1 is logged
    // and replaced by 1 channel at 48000 Hz; trailing samples that do not fill a whole frame are dropped.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in sample frames (one value per channel each).
    int samples() const { return frames_; }
    // Length in seconds.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    // The interleaved samples (samples() * channels() values).
    const std::vector<float>& data() const { return data_; }
    // One sample; 0 for a frame or channel out of range.
    float Sample(int frame, int channel) const;

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
    int frames_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
