/*
 * Hooks audio into the engine's frame loop; each run pushes volume and source fields first, so a
 * headless mix in the same frame already uses them.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

// The static flag makes repeated calls cheap, since each created source makes one.
void AudioSystem::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::SetHook(EnginePhase::Audio, "audio-system", [] { RunFrame(); });
}

void AudioSystem::RunFrame() {
    AudioMixer::SetMasterVolume(AudioListener::volume);
    AudioSource::SyncAll();
    if (!AudioSettings::deviceAttached()) AudioMixer::AdvanceHeadless(Time::unscaledDeltaTime);
}

}  // namespace engine
