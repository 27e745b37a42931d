/*
 * Drives playback through the mixer and keeps only light state of its own. Each source owns a
 * unique key that groups all its voices, so stopping, pausing and the playing test cover one-shots
 * too, while voice_ follows just the clip's voice for seeking, position and scheduled ends.
 * Enabled sources sit in a shared list, which SyncAll walks to push edited fields to running
 * voices. A source must leave that list before its memory goes, because the list holds raw
 * pointers.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Incremented before use, so the first key is 1 and 0 is not handed out at the start.
uint64_t gNextKey = 0;
// Enabled sources; each removes itself when disabled or destroyed. Never destroyed (see the mixer).
std::vector<AudioSource*>& LiveSources() {
    // Allocated and left alive on purpose: a source destroyed during static teardown can still
    // call Forget.
    static auto* sources = new std::vector<AudioSource*>;
    return *sources;
}

// Does nothing when the source is not listed, so disable, destroy and the destructor may each call
// it.
void Forget(AudioSource* s) {
    auto& live = LiveSources();
    live.erase(std::remove(live.begin(), live.end(), s), live.end());
}

// Rounds to the nearest frame instead of truncating, so 0.5 s gives 24000 even if the product
// lands a hair below it.
int64_t ToFrame(double dspTime) {
    return static_cast<int64_t>(std::llround(dspTime * AudioSettings::outputSampleRate));
}

std::string ObjectName(const AudioSource& s) {
    return s.gameObject() ? s.gameObject()->name : std::string("(no object)");
}

}  // namespace

AudioSource::AudioSource() : key_(++gNextKey) {}

// The copy takes a fresh key, otherwise stopping one source would end the other's voices. voice_
// and pendingTime_ keep their defaults, and the copy is listed only once it is enabled.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      key_(++gNextKey) {}

AudioSource::~AudioSource() {
    Forget(this);
    AudioMixer::StopOwner(key_);
}

void AudioSource::OnCreate() {
    AudioSystem::EnsureInstalled();
}

// The search keeps a source from being listed twice. playOnAwake acts on each enable, not just the
// first.
void AudioSource::OnEnable() {
    auto& live = LiveSources();
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Forget(this);
}

void AudioSource::OnDestroy() {
    Stop();
    Forget(this);
}

VoiceParams AudioSource::Params() const {
    VoiceParams p;
    p.volume = std::clamp(volume, 0.f, 1.f);
    p.pitch = pitch;
    p.loop = loop;
    p.mute = mute;
    return p;
}

// A refused start returns before anything changes, so the current voice and the pending position
// survive it. Past that check the old voice ends even when the clip is empty.
void AudioSource::StartClip(int64_t startFrame) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarningf("AudioSource on '{}': cannot play a disabled or inactive source",
                           ObjectName(*this));
        return;
    }
    if (voice_) AudioMixer::Stop(voice_);
    voice_ = 0;
    // Used up by one start: after SetTime(3) on a stopped source, the first Play begins at 3 s and
    // the next at 0.
    const float start = pendingTime_;
    pendingTime_ = 0;
    if (!clip) return;
    voice_ = AudioMixer::Start(clip, key_, Params(), start, startFrame, false, 1.f);
}

void AudioSource::Play() {
    StartClip(AudioMixer::mixedFrames());
}

void AudioSource::PlayScheduled(double dspTime) {
    StartClip(ToFrame(dspTime));
}

// Applies to the current voice only, so call it after Play or PlayScheduled; a later start creates
// a new voice without this end.
void AudioSource::SetScheduledEndTime(double dspTime) {
    if (voice_) AudioMixer::SetEndFrame(voice_, ToFrame(dspTime));
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarningf("AudioSource on '{}': PlayOneShot needs a clip", ObjectName(*this));
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarningf("AudioSource on '{}': cannot play a disabled or inactive source",
                           ObjectName(*this));
        return;
    }
    // Shares the key but leaves voice_ alone, so time and SetTime keep referring to the clip. A
    // negative scale becomes 0; there is no upper limit here.
    AudioMixer::Start(std::move(oneShot), key_, Params(), 0.0, AudioMixer::mixedFrames(), true,
                      std::max(0.f, volumeScale));
}

void AudioSource::Stop() {
    AudioMixer::StopOwner(key_);
    voice_ = 0;
    // Also discards a position set earlier, so SetTime has to follow Stop, not precede it.
    pendingTime_ = 0;
}

void AudioSource::Pause() {
    AudioMixer::SetOwnerPaused(key_, true);
}

void AudioSource::UnPause() {
    AudioMixer::SetOwnerPaused(key_, false);
}

bool AudioSource::isPlaying() const {
    return AudioMixer::OwnerIsPlaying(key_);
}

// voice_ may still hold the id of a voice that no longer exists, hence the query before its
// position is used.
float AudioSource::time() const {
    if (voice_) {
        const VoiceState state = AudioMixer::Query(voice_);
        if (state.exists) return static_cast<float>(state.positionSeconds);
    }
    return pendingTime_;
}

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->length() : 0.f;
    // Written as a negated range test so that NaN fails it as well. With a 10 s clip, 12 becomes
    // 10 and NaN becomes 0; without a clip the only valid position is 0.
    if (!(seconds >= 0.f && seconds <= length)) {
        Debug::LogWarningf("AudioSource on '{}': time {} s is outside the clip (0..{} s); clamped",
                           ObjectName(*this), seconds, length);
        seconds = std::isnan(seconds) ? 0.f : std::clamp(seconds, 0.f, length);
    }
    if (voice_ && AudioMixer::Query(voice_).exists) {
        AudioMixer::Seek(voice_, seconds);
    } else {
        // Drops the stale id, so time() reports the pending position until the next start.
        voice_ = 0;
        pendingTime_ = seconds;
    }
}

void AudioSource::SyncAll() {
    for (AudioSource* s : LiveSources()) AudioMixer::UpdateOwner(s->key_, s->Params());
}

}  // namespace engine
