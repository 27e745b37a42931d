/*
 * Keeps one list of voices and one clock counted in output frames, both shared under a mutex.
 * Callers start voices and change them by id or by owner; each mixed block then adds the voices to
 * the output, moves their positions on, drops the finished ones and finally advances the clock.
 * The headless path runs the same block code with no buffer, so voices end and loop as they would
 * with sound. Start and end times are absolute positions on that clock, while playback positions
 * are counted in the clip's own frames.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

#include "engine/audio/audio_settings.h"

namespace engine {
namespace {

constexpr int64_t kNoEnd = std::numeric_limits<int64_t>::max();

// Two time units meet here: position counts clip frames, startFrame and endFrame count output
// frames. UpdateOwner replaces params as a whole, so the one-shot flag and volumeScale are kept
// apart from it and survive.
struct Voice {
    VoiceId id = 0;
    uint64_t owner = 0;
    bool oneShot = false;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames, fractional under pitch
    VoiceParams params;
    float volumeScale = 1.f;
    bool paused = false;
    int64_t startFrame = 0;  // output frame where it begins
    int64_t endFrame = kNoEnd;
    bool done = false;
};

// The mutex guards the voices, nextId and masterVolume. The clock is atomic so that it can be read
// without waiting for a block to finish.
struct MixerState {
    std::mutex lock;
    std::vector<Voice> voices;
    VoiceId nextId = 0;
    float masterVolume = 1.f;
    std::atomic<int64_t> mixedFrames{0};
    double headlessCarry = 0;  // main thread only
};

// Never destroyed: sources may stop their voices while the world is torn down at exit.
MixerState& State() {
    static MixerState* state = new MixerState;
    return *state;
}

// Call with the lock held, and drop the pointer before releasing it: adding or removing voices
// moves the elements.
Voice* FindVoice(MixerState& s, VoiceId id) {
    for (Voice& v : s.voices)
        if (v.id == id) return &v;
    return nullptr;
}

// Linear interpolation between neighbouring frames; past the last frame a looping voice reads frame 0.
void ReadFrame(const AudioClip& clip, double position, bool loop, float& left, float& right) {
    const int frames = clip.samples();
    const int i0 = static_cast<int>(position);
    int i1 = i0 + 1;
    if (i1 >= frames) i1 = loop ? 0 : i0;
    // Position 2.25 reads three quarters of frame 2 and one quarter of frame 3.
    const float t = static_cast<float>(position - i0);
    // A mono clip feeds its one channel to both sides; channels past the second are not read.
    const int rightChannel = clip.channels() > 1 ? 1 : 0;
    const float l0 = clip.Sample(i0, 0), l1 = clip.Sample(i1, 0);
    const float r0 = clip.Sample(i0, rightChannel), r1 = clip.Sample(i1, rightChannel);
    left = l0 + (l1 - l0) * t;
    right = r0 + (r1 - r0) * t;
}

// Adds v's next `frames` frames to out; a null out only moves the voice on (the headless clock).
void MixVoice(Voice& v, float* out, int frames, int64_t base, float master) {
    // A paused voice returns before the end check, so it stays in the list even when its end has
    // passed.
    if (v.paused || v.done) return;
    const AudioClip& clip = *v.clip;
    const int clipFrames = clip.samples();
    const bool loop = v.params.loop && !v.oneShot;
    if (clipFrames <= 0) {
        v.done = true;
        return;
    }
    if (v.endFrame <= base) {
        v.done = true;
        return;
    }
    if (!(v.params.pitch > 0.f)) return;  // held in place
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output moves 0.91875
    // per frame.
    const double step =
        static_cast<double>(v.params.pitch) * clip.frequency() / AudioSettings::outputSampleRate;
    const float gain = v.params.mute ? 0.f : v.params.volume * v.volumeScale * master;

    // The part of this block in which the voice sounds. With base 1000 and startFrame 1100, a
    // 512-frame block stays silent for its first 100 frames. Clamping happens in 64 bits because
    // kNoEnd does not fit an int.
    int first = static_cast<int>(std::clamp<int64_t>(v.startFrame - base, 0, frames));
    int last = static_cast<int>(std::clamp<int64_t>(v.endFrame - base, 0, frames));  // exclusive
    for (int i = first; i < last; ++i) {
        if (v.position >= clipFrames) {
            if (!loop) break;
            // Keeps the fraction so the loop does not drift: position 100.5 in a 100-frame clip
            // becomes 0.5.
            v.position = std::fmod(v.position, static_cast<double>(clipFrames));
        }
        if (out) {
            float left, right;
            ReadFrame(clip, v.position, loop, left, right);
            out[2 * i] += left * gain;
            out[2 * i + 1] += right * gain;
        }
        v.position += step;
    }
    if (!loop && v.position >= clipFrames) v.done = true;
    if (v.endFrame <= base + frames) v.done = true;
}

}  // namespace

double AudioSettings::dspTime() {
    // Moves in steps of a whole block, since the clock is stored once per block.
    return static_cast<double>(AudioMixer::mixedFrames()) / outputSampleRate;
}

namespace {
std::atomic<bool> gDeviceAttached{false};
}

void AudioSettings::SetDeviceAttached(bool attached) {
    gDeviceAttached = attached;
}

bool AudioSettings::deviceAttached() {
    return gDeviceAttached;
}

namespace {
// Mix, or with a null out the same clock and voice positions without the sound (nobody listens).
void MixOrAdvance(float* out, int frames) {
    MixerState& s = State();
    // Held for the whole block, so changes from other threads land between blocks and never
    // halfway through one.
    std::lock_guard guard(s.lock);
    // Voices add to the buffer, so it has to start at zero.
    if (out) std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
    const int64_t base = s.mixedFrames.load();
    for (Voice& v : s.voices) MixVoice(v, out, frames, base, s.masterVolume);
    s.voices.erase(std::remove_if(s.voices.begin(), s.voices.end(), [](const Voice& v) { return v.done; }),
                   s.voices.end());
    if (out)
        for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
    // Stored last: every voice was placed against the same base, and lock holders see positions
    // and clock agree.
    s.mixedFrames.store(base + frames);
}
}  // namespace

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    MixOrAdvance(out, frames);
}

VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, uint64_t owner, const VoiceParams& params,
                          double startSeconds, int64_t startFrame, bool oneShot, float volumeScale) {
    if (!clip || clip->samples() <= 0) return 0;
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    Voice v;
    // Counting up before use keeps 0 free as the "no voice" value.
    v.id = ++s.nextId;
    v.owner = owner;
    v.oneShot = oneShot;
    // Must come before the clip is moved into the voice below. Half a second into a 44100 Hz clip
    // is position 22050.
    v.position = std::clamp(startSeconds, 0.0, static_cast<double>(clip->length())) * clip->frequency();
    v.clip = std::move(clip);
    v.params = params;
    v.volumeScale = volumeScale;
    // A start in the past is pulled up to now, so the clip begins at its chosen position rather
    // than skipping ahead.
    v.startFrame = std::max(startFrame, s.mixedFrames.load());
    s.voices.push_back(std::move(v));
    return s.voices.back().id;
}

// An id that is no longer in the list, such as that of a finished voice, changes nothing.
void AudioMixer::Stop(VoiceId voice) {
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    s.voices.erase(
        std::remove_if(s.voices.begin(), s.voices.end(), [&](const Voice& v) { return v.id == voice; }),
        s.voices.end());
}

void AudioMixer::StopOwner(uint64_t owner) {
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    s.voices.erase(
        std::remove_if(s.voices.begin(), s.voices.end(), [&](const Voice& v) { return v.owner == owner; }),
        s.voices.end());
}

void AudioMixer::SetOwnerPaused(uint64_t owner, bool paused) {
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    for (Voice& v : s.voices)
        if (v.owner == owner) v.paused = paused;
}

// Only records the end; the voice is removed by the block that reaches it. An end already passed
// takes effect in the next block, unless the voice is paused.
void AudioMixer::SetEndFrame(VoiceId voice, int64_t endFrame) {
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    if (Voice* v = FindVoice(s, voice)) v->endFrame = endFrame;
}

void AudioMixer::Seek(VoiceId voice, double seconds) {
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    if (Voice* v = FindVoice(s, voice))
        v->position = std::clamp(seconds, 0.0, static_cast<double>(v->clip->length())) * v->clip->frequency();
}

// One-shots of the owner get the new settings too, but keep their own volumeScale and still do not
// loop.
void AudioMixer::UpdateOwner(uint64_t owner, const VoiceParams& params) {
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    for (Voice& v : s.voices)
        if (v.owner == owner) v.params = params;
}

VoiceState AudioMixer::Query(VoiceId voice) {
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    VoiceState state;
    const Voice* v = FindVoice(s, voice);
    if (!v || v->done) return state;
    state.exists = true;
    state.paused = v->paused;
    state.ended = v->endFrame <= s.mixedFrames.load();
    const double frames = v->clip->samples();
    double position = v->position;
    // MixVoice wraps just before it reads, so between blocks a position may lie past the clip. In
    // a 100-frame clip, 100.5 is reported as frame 0.5 when looping and as frame 100 otherwise.
    if (position >= frames) position = v->params.loop && !v->oneShot ? std::fmod(position, frames) : frames;
    state.positionSeconds = position / v->clip->frequency();
    return state;
}

// Voices still waiting for their start frame count as playing, and so do voices held by a pitch of
// 0.
bool AudioMixer::OwnerIsPlaying(uint64_t owner) {
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    const int64_t now = s.mixedFrames.load();
    return std::any_of(s.voices.begin(), s.voices.end(), [&](const Voice& v) {
        return v.owner == owner && !v.done && !v.paused && v.endFrame > now;
    });
}

void AudioMixer::SetMasterVolume(float volume) {
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    // There is no upper limit here; a gain above 1 is bounded only by the clamp on the summed
    // output.
    s.masterVolume = std::max(0.f, volume);
}

int64_t AudioMixer::mixedFrames() {
    return State().mixedFrames.load();
}

size_t AudioMixer::voiceCount() {
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    return s.voices.size();
}

void AudioMixer::AdvanceHeadless(double seconds) {
    if (!(seconds > 0)) return;
    MixerState& s = State();
    // Carries the fraction over, so short steps lose no time: 0.0101 s at 48000 Hz is 484.8
    // frames, of which 484 run now and 0.8 waits for the next call.
    s.headlessCarry += seconds * AudioSettings::outputSampleRate;
    auto frames = static_cast<int64_t>(std::floor(s.headlessCarry));
    s.headlessCarry -= static_cast<double>(frames);
    // In device-sized chunks, as a device would take them: a voice's end is checked once per chunk.
    constexpr int kChunk = 1024;
    while (frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(frames, kChunk));
        // Takes the lock itself for each chunk, so this function must not hold it: the mutex is
        // not recursive.
        MixOrAdvance(nullptr, n);
        frames -= n;
    }
}

// nextId keeps counting, so an id kept from before the reset cannot match a voice started after
// it.
void AudioMixer::Reset() {
    MixerState& s = State();
    std::lock_guard guard(s.lock);
    s.voices.clear();
    s.mixedFrames.store(0);
    s.masterVolume = 1.f;
    s.headlessCarry = 0;
}

}  // namespace engine
