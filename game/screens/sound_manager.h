#pragma once
// The one way the game plays a sound. Holds the scene's audio sources (set up on its object) and the
// process-wide sound switch, stored under "isSound" with 1 meaning off. While the switch is off nothing
// plays. Created with every scene: it reads the stored switch then, and starts the menu music before its
// first frame when sound is on.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace game {

class ObjectPool;

class SoundManager : public engine::Behaviour {
    ENGINE_COMPONENT(SoundManager)
public:
    using Source = engine::Ref<engine::AudioSource>;

    // The scene's sound service; the first one created wins while it lives.
    static inline engine::Ref<SoundManager> Instance;
    // The sound switch: process-wide, false at process start, kept across scene loads. Written only by
    // CheckSound and ToggleSound.
    static inline bool isSound = false;
    // Preferences key of the switch: 0 (or absent) = on, anything else = off.
    static constexpr std::string_view IS_SOUND = "isSound";

    // --- sources that are played or stopped ---
    Source button;                 // button clicks
    Source popUp;                  // a dialog or the reward pop-up opening
    Source celebrate;              // an unlock, the gift box opening, a best score
    Source unlock;                 // the free gift taken
    Source notEnoughVC;            // too few coins
    Source menuBG;                 // background music, started when sound is switched on
    Source gameplayBG;             // second background source, stopped with menuBG
    std::vector<Source> perfects;  // a sequence, one step per PlayPerfectSound
    int index = 0;                 // next step of perfects
    Source f_angryReaction;
    Source f_sadReaction;
    std::vector<Source> happyReactionSound;

    // --- slots the scene may fill; nothing plays or stops them ---
    Source hit, coin, goal, cheers, ooh, die, feverStart, fireLoop, explode, bonus, gotBonusCoin, throwItem,
        cashOutEnd, miss, cantGetPoint, hitDice, win, run, collide, gameOver, point, levelStart, hitAir,
        objectSlice, slice, warning, vehicle, airBG, warningBG, femaleScrime1, waxRolling, levelComplete,
        winParticle, coinAdd, f_happyReaction, f_excitedReaction, waxPaperPutDone, shavingSound;
    std::vector<Source> screamsFemale, screamsMale, noteSounds, woundSplash, waxPaperPull;

    engine::Ref<ObjectPool> pool;  // where PoolAndPlay takes its sound objects

    // Plays audio at volume and pitch; with a startTime other than 0, from startTime seconds, ending
    // (endTime - startTime) seconds later on the audio clock. Nothing while the switch is off or without a
    // source.
    void PlaySound(const Source& audio, float startTime = 0, float endTime = 0, float volume = 1,
                   float pitch = 1);
    // Flips the switch and stores it, calls isSoundOn with the new state, stops both background sources
    // when turning off; then (re)starts the menu music when now on and updates the sound icon.
    void ToggleSound(const std::function<void(bool)>& isSoundOn);
    // Reads the stored switch into isSound (absent = on) and updates the sound icon. Starts no music.
    void CheckSound();
    // Stops s at once for a negative smoothEndTime, else fades it out over smoothEndTime scaled seconds.
    void StopBG(const Source& s, float smoothEndTime);
    // StopBG on the angry, the sad and every happy reaction sound, in that order.
    void StopAllReactionSound(float isSmoothOff);
    // Plays the next step of perfects; the last one repeats until ResetSequence.
    void PlayPerfectSound();
    void ResetSequence() { index = 0; }
    void PauseSound(const Source& auido);
    bool IsAudioPlaying(const Source& audio) const;
    // Tweens the source's pitch to `pitch` over duration seconds (the tween library's default ease).
    void ChangePitch(const Source& source, float pitch, float duration);
    // Activates a pooled copy of soundObj (at t's position when given); its Sound component plays it.
    // Nothing while the switch is off.
    void PoolAndPlay(engine::GameObject* soundObj, engine::Transform* t);

    // This build has no vibration.
    void HapticLight() {}
    void HapticMedium() {}
    void HapticHeavy() {}
    void HapticFail() {}
    void HapticSuccess() {}

    // The fade started by StopBG.
    engine::Routine FadeOut(Source s, float smoothEndTime);

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
