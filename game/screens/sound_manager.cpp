/*
 * Gates playback behind one stored switch and handles stopping, fading and pitch changes. OnCreate
 * reads the switch through CheckSound before OnStart asks for the music, because PlaySound does
 * nothing while isSound is false. Pooled sounds take a longer path: PoolAndPlay activates an
 * object, whose Sound component calls back into PlaySound.
 */
#include "game/screens/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_settings.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "game/foundation/object_pool.h"
#include "game/screens/ui_sound.h"

namespace game {

void SoundManager::OnCreate() {
    // A service left from the previous scene is destroyed and tests empty, so this one registers.
    if (!Instance) Instance = this;
    // The stored switch holds from launch, not only after the sound button is pressed.
    CheckSound();
}

void SoundManager::OnStart() {
    // Every load builds new sources and none plays by itself, so the music follows the switch here.
    if (Instance == this) PlaySound(menuBG);
}

// Pitch and volume are written on every play, so a level left behind by FadeOut or ChangePitch
// does not carry over. From 3 to 5, the source is scheduled to end 2 s from now.
void SoundManager::PlaySound(const Source& audio, float startTime, float endTime, float volume, float pitch) {
    if (!isSound || !audio) return;
    audio->pitch = pitch;
    audio->volume = volume;
    if (startTime == 0) {
        audio->Play();
        return;
    }
    audio->SetTime(startTime);
    audio->Play();
    const float length = endTime - startTime;
    audio->SetScheduledEndTime(engine::AudioSettings::dspTime() + static_cast<double>(length));
}

void SoundManager::ToggleSound(const std::function<void(bool)>& isSoundOn) {
    if (isSound) {
        isSound = false;
        engine::Prefs::SetInt(IS_SOUND, 1);
        if (isSoundOn) isSoundOn(false);
        if (gameplayBG) gameplayBG->Stop();
        if (menuBG) menuBG->Stop();
    } else {
        isSound = true;
        engine::Prefs::SetInt(IS_SOUND, 0);
        if (isSoundOn) isSoundOn(true);
    }
    // Reached from both branches; after switching off, PlaySound returns at once because isSound
    // is already false.
    PlaySound(menuBG);
    UISound::UpdateSoundIcon(isSound);
}

void SoundManager::CheckSound() {
    isSound = engine::Prefs::GetInt(IS_SOUND, 0) == 0;
    UISound::UpdateSoundIcon(isSound);
}

void SoundManager::StopBG(const Source& s, float smoothEndTime) {
    if (!s) return;
    // Written as a negation so that NaN also stops at once. Zero goes to FadeOut, whose loop then
    // never runs.
    if (!(smoothEndTime >= 0)) {
        s->Stop();
        return;
    }
    StartRoutine(FadeOut(s, smoothEndTime));
}

// Takes the source by value, as the coroutine outlives the caller's reference. With a duration of
// 1, frames of 0.25 s and a volume of 1, the volume goes 1, 0.75, 0.375, 0.094, then the source
// stops.
engine::Routine SoundManager::FadeOut(Source s, float smoothEndTime) {
    float elapsed = 0;
    while (elapsed < smoothEndTime) {
        if (!s) co_return;
        // Compounds on the volume already lowered, so the fade falls off faster than linearly.
        s->volume += (0 - s->volume) * std::clamp(elapsed / smoothEndTime, 0.f, 1.f);
        elapsed += engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    if (s) s->Stop();
}

void SoundManager::StopAllReactionSound(float isSmoothOff) {
    StopBG(f_angryReaction, isSmoothOff);
    StopBG(f_sadReaction, isSmoothOff);
    for (const Source& s : happyReactionSound) StopBG(s, isSmoothOff);
}

void SoundManager::PlayPerfectSound() {
    if (perfects.empty()) return;
    // With three entries the calls play 0, 1, 2, 2 and so on. The clamp also covers an index set
    // from outside.
    PlaySound(perfects[std::clamp(index, 0, static_cast<int>(perfects.size()) - 1)]);
    index = std::min(index + 1, static_cast<int>(perfects.size()) - 1);
}

void SoundManager::PauseSound(const Source& auido) {
    if (auido) auido->Pause();
}

bool SoundManager::IsAudioPlaying(const Source& audio) const {
    return audio && audio->isPlaying();
}

void SoundManager::ChangePitch(const Source& source, float pitch, float duration) {
    if (!source) return;
    // The lambdas keep their own reference, since the tween runs on after this call returns.
    Source s = source;
    engine::tween::To([s] { return s ? s->pitch : 1.f; },
                      [s](float value) {
                          if (s) s->pitch = value;
                      },
                      pitch, duration)
        .SetTarget(source.get());
}

void SoundManager::PoolAndPlay(engine::GameObject* soundObj, engine::Transform* t) {
    if (!isSound) return;
    if (!pool || !soundObj) return;
    engine::GameObject* instance = pool->Pool(soundObj);
    if (!instance) return;
    // Position comes before activation, because enabling the object is what starts its sound.
    if (t) instance->transform()->SetPosition(t->position());
    instance->SetActive(true);
}

}  // namespace game
