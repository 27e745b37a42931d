#include "content/sounds/sound_bank.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "engine/audio/audio_clip_generator.h"
#include "engine/core/debug.h"

namespace content {
namespace {

using engine::AudioClipGenerator;
using engine::AudioClipPtr;
using engine::ToneParams;
using engine::Waveform;

// Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
float Note(int midi) {
    return 440.f * std::pow(2.f, (midi - 69) / 12.f);
}

ToneParams Tone(Waveform wave, float frequency, float duration, float volume, float delay = 0,
                float attack = 0.005f, float release = 0.05f, float endFrequency = 0) {
    ToneParams t;
    t.waveform = wave;
    t.frequency = frequency;
    t.endFrequency = endFrequency;
    t.duration = duration;
    t.volume = volume;
    t.delay = delay;
    t.attack = attack;
    t.release = release;
    return t;
}

// A soft bell: a sine with a quieter triangle an octave up, fading out over most of its length.
void Bell(std::vector<ToneParams>& out, float frequency, float delay, float duration, float volume) {
    out.push_back(Tone(Waveform::Sine, frequency, duration, volume, delay, 0.004f, duration * 0.8f));
    out.push_back(Tone(Waveform::Triangle, frequency * 2, duration * 0.6f, volume * 0.25f, delay, 0.004f,
                       duration * 0.5f));
}

struct Chord {
    int root;         // MIDI note of the bass
    int tones[3];     // pad notes
    int arpeggio[4];  // one bar of the melody line
};

// A music loop: one chord per `barSeconds` with a pad, a bass note and a four-note arpeggio. Every tone ends
// inside the loop and fades to silence, so the loop joins itself without a click.
std::vector<ToneParams> Loop(const std::vector<Chord>& chords, float barSeconds, float padVolume,
                             float arpVolume) {
    std::vector<ToneParams> tones;
    const float length = barSeconds * static_cast<float>(chords.size());
    tones.push_back(Tone(Waveform::Sine, 1, length, 0));  // holds the clip at exactly the loop's length
    const float step = barSeconds / 4;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& c = chords[bar];
        const float at = barSeconds * static_cast<float>(bar);
        for (int n : c.tones)
            tones.push_back(Tone(Waveform::Sine, Note(n), barSeconds, padVolume, at, barSeconds * 0.1f,
                                 barSeconds * 0.3f));
        tones.push_back(Tone(Waveform::Triangle, Note(c.root), barSeconds * 0.9f, padVolume * 1.5f, at, 0.01f,
                             barSeconds * 0.4f));
        for (int i = 0; i < 4; ++i)
            tones.push_back(Tone(Waveform::Triangle, Note(c.arpeggio[i]), step * 0.9f, arpVolume,
                                 at + step * static_cast<float>(i), 0.005f, step * 0.6f));
    }
    return tones;
}

using Recipe = std::function<std::vector<ToneParams>()>;

// Every sound of the bank: its name and the tones it is layered from.
const std::vector<std::pair<std::string, Recipe>>& Recipes() {
    static const auto recipes = [] {
        auto r = std::make_unique<std::vector<std::pair<std::string, Recipe>>>();
        r->emplace_back("button", [] {
            return std::vector{Tone(Waveform::Triangle, 1200, 0.05f, 0.35f, 0, 0.002f, 0.04f, 800)};
        });
        r->emplace_back("popUp", [] {
            std::vector t{Tone(Waveform::Sine, 420, 0.14f, 0.45f, 0, 0.004f, 0.08f, 980)};
            Bell(t, Note(84), 0.08f, 0.18f, 0.12f);
            return t;
        });
        r->emplace_back("celebrate", [] {
            std::vector<ToneParams> t;
            const int notes[] = {72, 76, 79, 84};
            for (int i = 0; i < 4; ++i) Bell(t, Note(notes[i]), 0.09f * i, i == 3 ? 0.6f : 0.25f, 0.3f);
            Bell(t, Note(88), 0.27f, 0.6f, 0.12f);
            return t;
        });
        r->emplace_back("unlock", [] {
            std::vector<ToneParams> t;
            Bell(t, Note(79), 0, 0.25f, 0.3f);
            Bell(t, Note(84), 0.12f, 0.5f, 0.32f);
            t.push_back(Tone(Waveform::Noise, 6000, 0.3f, 0.05f, 0.12f, 0.01f, 0.25f));  // a little sparkle
            return t;
        });
        r->emplace_back("notEnoughVC", [] {
            return std::vector{
                Tone(Waveform::Triangle, Note(64), 0.14f, 0.35f, 0, 0.005f, 0.06f),
                Tone(Waveform::Triangle, Note(60), 0.24f, 0.35f, 0.15f, 0.005f, 0.16f, Note(58))};
        });
        // C, A minor, F, G: calm, one chord a second.
        r->emplace_back("menuBG", [] {
            return Loop({{48, {60, 64, 67}, {72, 76, 79, 76}},
                         {45, {57, 60, 64}, {69, 72, 76, 72}},
                         {41, {57, 60, 65}, {69, 72, 77, 72}},
                         {43, {59, 62, 67}, {71, 74, 79, 74}}},
                        1.0f, 0.07f, 0.06f);
        });
        // A minor, F, C, G: brighter and quicker for the fight.
        r->emplace_back("gameplayBG", [] {
            return Loop({{45, {57, 60, 64}, {69, 76, 81, 76}},
                         {41, {57, 60, 65}, {69, 77, 81, 77}},
                         {48, {60, 64, 67}, {72, 79, 84, 79}},
                         {43, {59, 62, 67}, {71, 79, 83, 79}}},
                        0.8f, 0.06f, 0.07f);
        });
        r->emplace_back("f_angryReaction", [] {
            return std::vector{Tone(Waveform::Triangle, 190, 0.32f, 0.4f, 0, 0.01f, 0.15f, 120),
                               Tone(Waveform::Noise, 700, 0.25f, 0.08f, 0, 0.01f, 0.15f)};
        });
        r->emplace_back("f_sadReaction", [] {
            return std::vector{Tone(Waveform::Sine, 560, 0.5f, 0.35f, 0, 0.02f, 0.25f, 330)};
        });
        // A rising pentatonic step each.
        const int pentatonic[SoundBank::kPerfectCount] = {72, 74, 76, 79, 81};
        for (int i = 0; i < SoundBank::kPerfectCount; ++i) {
            const float pitch = Note(pentatonic[i]);
            r->emplace_back(SoundBank::PerfectName(i), [pitch] {
                std::vector<ToneParams> t;
                Bell(t, pitch, 0, 0.3f, 0.32f);
                return t;
            });
        }
        // One, two or three rising chirps.
        for (int i = 0; i < SoundBank::kHappyReactionCount; ++i) {
            r->emplace_back(SoundBank::HappyReactionName(i), [i] {
                std::vector<ToneParams> t;
                for (int chirp = 0; chirp <= i; ++chirp)
                    t.push_back(Tone(Waveform::Sine, 620 + 80.f * chirp, 0.1f, 0.35f, 0.11f * chirp, 0.005f,
                                     0.05f, 900 + 120.f * chirp));
                return t;
            });
        }
        return r;
    }();
    return *recipes;
}

}  // namespace

const std::vector<std::string>& SoundBank::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, recipe] : Recipes()) all.push_back(name);
        return all;
    }();
    return names;
}

engine::AudioClipPtr SoundBank::Clip(std::string_view name) {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    for (const auto& [known, recipe] : Recipes()) {
        if (known != name) continue;
        AudioClipPtr clip = AudioClipGenerator::Layer(known, recipe());
        clips.emplace(known, clip);
        return clip;
    }
    engine::Debug::LogErrorf("SoundBank: no sound named '{}'", name);
    return nullptr;
}

}  // namespace content
