#pragma once
// Synthesised sounds for content: tone bursts with an envelope, played in sequence or layered. Mono clips,
// deterministic (noise comes from its own seeded generator, never from the game's Random).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Noise };

struct ToneParams {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.f;   // Hz at the start; for noise, a low-pass cutoff (0 = white noise)
    float endFrequency = 0.f;  // Hz at the end, swept linearly; 0 keeps `frequency`
    float duration = 0.2f;     // seconds, envelope included
    float volume = 0.5f;       // peak amplitude, 0..1
    float attack = 0.005f;     // seconds of linear fade-in
    float release = 0.05f;     // seconds of linear fade-out ending with the tone
    float delay = 0.f;         // seconds of silence before the tone (sequences and layers)
    uint32_t seed = 1;         // noise seed
};

class AudioClipGenerator {
public:
    // One tone burst. A duration of 0 or less gives an empty clip (logged).
    static AudioClipPtr Tone(std::string name, const ToneParams& tone, int sampleRate = 48000);
    // Tones one after the other (each after its own delay).
    static AudioClipPtr Sequence(std::string name, const std::vector<ToneParams>& tones,
                                 int sampleRate = 48000);
    // Tones started together (each after its own delay) and summed, clamped to [-1, 1].
    static AudioClipPtr Layer(std::string name, const std::vector<ToneParams>& tones, int sampleRate = 48000);
    // A constant value held for the given time (tests and level meters).
    static AudioClipPtr Constant(std::string name, float value, float seconds, int sampleRate = 48000);

    // The samples of one tone, delay included.
    static std::vector<float> Render(const ToneParams& tone, int sampleRate);
};

}  // namespace engine
