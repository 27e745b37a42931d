/*
 * Synthesises mono clips by computing samples one frame at a time. Render does the work for a
 * single tone: it lays down the delay as silence, then runs an oscillator or filtered noise
 * through a volume and a fade envelope. Tone wraps one such result, Sequence joins several end to
 * end and Layer adds them on top of each other. All state lives in local variables, so equal
 * parameters give equal samples.
 */
#include "engine/audio/audio_clip_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/debug.h"

namespace engine {
namespace {

// Zero, negative and NaN times give 0 frames. Rounding matters: 0.005f is slightly below 0.005, so
// at 48000 Hz truncation would give 239 frames instead of 240.
int SecondsToFrames(float seconds, int sampleRate) {
    if (!(seconds > 0.f)) return 0;
    return static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate));
}

// Takes the lower of the two fades where they overlap. With 10 frames and fades of 4, frame 1 and
// frame 8 both get 0.25, and frames 0 and 9 are silent.
float Envelope(int i, int frames, int attackFrames, int releaseFrames) {
    float gain = 1.f;
    if (attackFrames > 0 && i < attackFrames) gain = static_cast<float>(i) / attackFrames;
    const int fromEnd = frames - 1 - i;
    if (releaseFrames > 0 && fromEnd < releaseFrames)
        gain = std::min(gain, static_cast<float>(fromEnd) / releaseFrames);
    return gain;
}

}  // namespace

std::vector<float> AudioClipGenerator::Render(const ToneParams& tone, int sampleRate) {
    if (sampleRate < 1) sampleRate = 48000;
    const int delayFrames = SecondsToFrames(tone.delay, sampleRate);
    const int frames = SecondsToFrames(tone.duration, sampleRate);
    std::vector<float> out(static_cast<size_t>(delayFrames + frames), 0.f);
    // A tone without duration still returns its delay, which acts as a pause in a Sequence.
    if (frames == 0) return out;

    // Fades longer than the tone are shortened to its length.
    const int attackFrames = std::min(frames, SecondsToFrames(tone.attack, sampleRate));
    const int releaseFrames = std::min(frames, SecondsToFrames(tone.release, sampleRate));
    const float endFrequency = tone.endFrequency > 0.f ? tone.endFrequency : tone.frequency;
    const float volume = std::clamp(tone.volume, 0.f, 1.f);
    double phase = 0;  // in cycles
    // The shift-and-xor steps below can never leave a state of 0, so a zero seed becomes 1.
    uint32_t noise = tone.seed ? tone.seed : 1u;
    float lowPassed = 0.f;
    const float cutoff = std::max(0.f, tone.frequency);
    // Smoothing factor of a one-pole low-pass: a 1000 Hz cutoff at 48000 Hz gives about 0.123. A
    // cutoff of 0 gives 1, which lets the white noise through unchanged.
    const float alpha =
        cutoff > 0.f ? 1.f - std::exp(-2.f * std::numbers::pi_v<float> * cutoff / sampleRate) : 1.f;

    for (int i = 0; i < frames; ++i) {
        // Reaches exactly 1 on the last frame; a single-frame tone stays at 0 to avoid dividing by
        // zero.
        const float t = frames > 1 ? static_cast<float>(i) / (frames - 1) : 0.f;
        const float frequency = tone.frequency + (endFrequency - tone.frequency) * t;
        float value = 0.f;
        switch (tone.waveform) {
            case Waveform::Sine:
                value = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
                break;
            case Waveform::Square:
                value = phase - std::floor(phase) < 0.5 ? 1.f : -1.f;
                break;
            case Waveform::Triangle: {
                const float p = static_cast<float>(phase - std::floor(phase));
                // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back, passing 0 at 0.25 and
                // 0.75.
                value = p < 0.5f ? 4.f * p - 1.f : 3.f - 4.f * p;
                break;
            }
            case Waveform::Noise: {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Scales the 32-bit state to -1..1.
                const float white = static_cast<float>(noise) / 2147483648.f - 1.f;
                lowPassed += alpha * (white - lowPassed);
                value = lowPassed;
                break;
            }
        }
        // Adding up the phase keeps the wave continuous while the frequency sweeps; computing it
        // from i and the current frequency would bend the sweep.
        phase += std::max(0.f, frequency) / sampleRate;
        out[static_cast<size_t>(delayFrames + i)] =
            value * volume * Envelope(i, frames, attackFrames, releaseFrames);
    }
    return out;
}

AudioClipPtr AudioClipGenerator::Tone(std::string name, const ToneParams& tone, int sampleRate) {
    if (!(tone.duration > 0.f)) Debug::LogErrorf("AudioClipGenerator '{}': duration must be above 0", name);
    return AudioClip::Create(std::move(name), Render(tone, sampleRate), 1, sampleRate);
}

AudioClipPtr AudioClipGenerator::Sequence(std::string name, const std::vector<ToneParams>& tones,
                                          int sampleRate) {
    std::vector<float> out;
    for (const ToneParams& tone : tones) {
        std::vector<float> part = Render(tone, sampleRate);
        out.insert(out.end(), part.begin(), part.end());
    }
    return AudioClip::Create(std::move(name), std::move(out), 1, sampleRate);
}

AudioClipPtr AudioClipGenerator::Layer(std::string name, const std::vector<ToneParams>& tones,
                                       int sampleRate) {
    std::vector<float> out;
    for (const ToneParams& tone : tones) {
        std::vector<float> part = Render(tone, sampleRate);
        if (part.size() > out.size()) out.resize(part.size(), 0.f);
        for (size_t i = 0; i < part.size(); ++i) out[i] += part[i];
    }
    // Clamps only after the last tone is added, so loud parts of opposite sign can still cancel.
    for (float& v : out) v = std::clamp(v, -1.f, 1.f);
    return AudioClip::Create(std::move(name), std::move(out), 1, sampleRate);
}

AudioClipPtr AudioClipGenerator::Constant(std::string name, float value, float seconds, int sampleRate) {
    // Must match the rate Create falls back to, or the clip's length in seconds would be wrong.
    if (sampleRate < 1) sampleRate = 48000;
    std::vector<float> out(static_cast<size_t>(SecondsToFrames(seconds, sampleRate)), value);
    return AudioClip::Create(std::move(name), std::move(out), 1, sampleRate);
}

}  // namespace engine
