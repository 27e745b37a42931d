#pragma once
// A sound player on an object: plays its clip (or one-shots) through the mixer. Field changes reach the
// mixer at the frame's audio phase; Play, Stop, Pause and the scheduling calls act at once.
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource)
public:
    AudioSource();
    // A copy keeps the settings; it starts stopped (playback is never copied).
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    AudioClipPtr clip;        // what Play plays
    float volume = 1.f;       // 0..1 gain
    float pitch = 1.f;        // playback-rate factor (2 = twice as fast and an octave up); 0 holds
    bool loop = false;        // Play repeats the clip until stopped
    bool mute = false;        // silent while the position runs on
    bool playOnAwake = true;  // Play when the source becomes enabled and active

    // (Re)starts the clip now, from the position set by SetTime (else its start); clears a scheduled end.
    // Needs the source enabled and active (logged otherwise). An empty clip plays nothing.
    void Play();
    // Starts the clip when the audio clock reaches `dspTime` (at once when that has passed).
    void PlayScheduled(double dspTime);
    // Stops the playing clip when the audio clock reaches `dspTime` (seconds, see AudioSettings::dspTime).
    void SetScheduledEndTime(double dspTime);
    // Plays `oneShot` once on top of whatever plays, at volume * volumeScale; Stop ends it too.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.f);
    // Stops the clip and every one-shot; the position goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // True while the clip or a one-shot plays (or waits for its scheduled start), not while paused.
    bool isPlaying() const;
    // Playback position in the clip, seconds.
    float time() const;
    // Moves the playback position (the next Play starts there when stopped); clamped to the clip (logged).
    void SetTime(float seconds);

    // Pushes every enabled source's fields to its voices (the engine's audio phase).
    static void SyncAll();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceParams Params() const;
    void StartClip(int64_t startFrame);

    uint64_t key_;           // identifies this source's voices in the mixer
    VoiceId voice_ = 0;      // the clip's voice (one-shots are not tracked)
    float pendingTime_ = 0;  // start position of the next Play
};

}  // namespace engine
