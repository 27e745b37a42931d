#pragma once
// Sums every playing voice into interleaved float stereo at AudioSettings::outputSampleRate and advances
// the audio clock. Engine side: game code plays sounds through AudioSource.
//
// Threading: the window's audio device calls Mix on its own thread, the main thread starts, stops and
// updates voices. Both sides take one mutex around the voice list; Mix holds it for one device buffer,
// the main-thread calls only for a few field writes. Nothing here logs (the log is main-thread only).
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = uint64_t;  // 0 = no voice

// The per-frame settings a source pushes to its voices.
struct VoiceParams {
    float volume = 1.f;
    float pitch = 1.f;  // playback-rate factor; 0 or less holds the voice silent in place
    bool loop = false;
    bool mute = false;  // silent, but the position still advances
};

// Where a voice stands, as seen from the main thread.
struct VoiceState {
    bool exists = false;  // started and not yet finished or stopped
    bool paused = false;
    bool ended = false;          // its scheduled end has passed on the audio clock
    double positionSeconds = 0;  // playback position in the clip
};

class AudioMixer {
public:
    // Writes `frames` stereo frames to `out` (2 * frames floats), the sum of every playing voice clamped to
    // [-1, 1], and advances the clock by `frames`. Any thread; a null buffer or frames <= 0 does nothing.
    static void Mix(float* out, int frames);

    // Starts a voice of `clip` for the source `owner` at `startSeconds` into the clip. `startFrame` is the
    // output frame (clock * rate) where it begins; earlier than now means now. One-shots never loop and
    // scale the owner's volume by `volumeScale`. Returns 0 for an empty clip.
    static VoiceId Start(std::shared_ptr<const AudioClip> clip, uint64_t owner, const VoiceParams& params,
                         double startSeconds, int64_t startFrame, bool oneShot, float volumeScale);
    // Removes one voice, or every voice of an owner.
    static void Stop(VoiceId voice);
    static void StopOwner(uint64_t owner);
    // Pauses or resumes every voice of an owner (a paused voice neither sounds nor advances).
    static void SetOwnerPaused(uint64_t owner, bool paused);
    // The voice stops when the clock reaches `endFrame` (output frames); INT64_MAX clears the end.
    static void SetEndFrame(VoiceId voice, int64_t endFrame);
    // Moves a voice to `seconds` into its clip.
    static void Seek(VoiceId voice, double seconds);
    // Pushes new settings to every voice of an owner.
    static void UpdateOwner(uint64_t owner, const VoiceParams& params);
    static VoiceState Query(VoiceId voice);
    // True when any voice of the owner exists, is not paused and has not reached its end.
    static bool OwnerIsPlaying(uint64_t owner);
    // Master gain applied to the sum (the listener's volume).
    static void SetMasterVolume(float volume);

    // Output frames mixed since start (the clock in frames). Any thread.
    static int64_t mixedFrames();
    static size_t voiceCount();
    // Moves the clock and every voice on by `seconds` as mixing would, without the sound (headless). Main
    // thread.
    static void AdvanceHeadless(double seconds);
    // Removes every voice and sets the clock back to 0 (tests, shutdown).
    static void Reset();
};

}  // namespace engine
