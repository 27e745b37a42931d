/*
 * Connects SDL's audio output to the engine's mixer. Open starts SDL audio, requests the mixer's
 * own format and lets the device run; from then on SDL calls PullMixer whenever it needs samples.
 * Each outcome is reported through SetDeviceAttached, and Close undoes a successful Open.
 */
#include "render/audio_device.h"

#include <SDL2/SDL.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_settings.h"
#include "engine/core/debug.h"

namespace render {
namespace {

void PullMixer(void*, Uint8* stream, int bytes) {
    // Converts bytes to frames: with two float channels a frame is 8 bytes, so 8192 bytes are 1024
    // frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * engine::AudioSettings::outputChannels);
    engine::AudioMixer::Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open() {
    // Reopening first releases the current device, so its handle and subsystem reference are not
    // lost.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarningf("no sound: SDL audio does not start ({})", SDL_GetError());
        engine::AudioSettings::SetDeviceAttached(false);
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = engine::AudioSettings::outputSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = engine::AudioSettings::outputChannels;
    want.samples = 1024;  // about 21 ms at 48 kHz: short enough for shots to feel immediate
    want.callback = PullMixer;
    // No allowed changes: SDL converts to whatever the hardware wants, the mixer keeps its own format.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        engine::Debug::LogWarningf(
            "no sound: no audio output device ({}); the audio clock follows frame time", SDL_GetError());
        // Balances the SDL_InitSubSystem above, since device_ stays 0 and Close would return
        // early.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        engine::AudioSettings::SetDeviceAttached(false);
        return false;
    }
    engine::AudioSettings::SetDeviceAttached(true);
    // SDL opens devices paused; the callback starts only here, after the engine knows a device is
    // attached.
    SDL_PauseAudioDevice(device_, 0);
    engine::Debug::Logf("sound: {} Hz stereo through {}", have.freq,
                        SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return true;
}

void AudioDevice::Close() {
    // Makes repeated calls harmless, including the destructor's after an explicit Close.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    engine::AudioSettings::SetDeviceAttached(false);
}

}  // namespace render
