/*
 * Checks the sound service by listening to the mixer: clips hold constant levels, so one mixed
 * frame shows which sources are playing. The fixture resets the stored preferences, the mixer and
 * the static switch, then Load builds a scene with the service, its sources and a small pool. The
 * stored switch is inverted, 0 for on and 1 for off, and is read into SoundManager::isSound when
 * the service is created, so a test that wants a given start must store it before Load. The tests
 * then cover playing spans, toggling, fading, the perfect sequence, pooled sounds, pitch tweens
 * and the button icons.
 */
#include "game/screens/sound_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "game/foundation/object_pool.h"
#include "game/screens/sound.h"
#include "game/screens/ui_sound.h"
#include "tests/support/harness.h"

using engine::AudioClipGenerator;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;
using engine::Prefs;
using game::SoundManager;

namespace {

// Every source plays a constant of its own, so the mixed level tells which ones sound.
constexpr float kButton = 0.5f;
// Each level is half the one before, so a sum of different levels identifies its parts: 0.375 can
// only be menu plus gameplay music. Powers of two also add up exactly in float.
constexpr float kMenu = 0.25f;
constexpr float kGameplay = 0.125f;
constexpr float kBlip = 0.0625f;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences live in memory, so a test neither sees nor changes values stored on the
        // machine.
        Prefs::OpenInMemory();
        // With no output device attached, the test draws the mixed frames itself through Level.
        engine::AudioSettings::SetDeviceAttached(false);
        engine::AudioListener::volume = 1;
        // The mixer and the switch are static and outlive a scene, so they are reset both before
        // and after each test.
        AudioMixer::Reset();
        SoundManager::isSound = false;
    }
    void TearDown() override {
        AudioMixer::Reset();
        SoundManager::isSound = false;
        // The fade test stops time; putting the scale back keeps later tests running at normal
        // speed.
        engine::Time::timeScale = 1;
    }

    static AudioSource* AddSource(engine::Transform* parent, const std::string& name, float level,
                                  float seconds, bool loop = false) {
        auto* s = GameObject::Create(name, parent)->AddComponent<AudioSource>();
        s->clip = AudioClipGenerator::Constant(name, level, seconds);
        // Nothing may sound until the service plays it, or the level checks would count sources no
        // one asked for.
        s->playOnAwake = false;
        s->loop = loop;
        return s;
    }

    // A scene with the sound service; `extra` adds more before the creation pass.
    void Load(const std::function<void()>& extra = {}) {
        h.LoadScene([this, extra] {
            blip = engine::Templates::Create("Blip");
            // The template itself stays off; the pool's copies are what PoolAndPlay switches on.
            blip->SetActive(false);
            auto* blipSource = blip->AddComponent<AudioSource>();
            blipSource->clip = AudioClipGenerator::Constant("blip", kBlip, 0.1f);
            blipSource->playOnAwake = false;
            blip->AddComponent<game::Sound>()->source = blipSource;

            GameObject* root = GameObject::Create("SoundManager");
            auto* t = root->transform();
            sounds = root->AddComponent<SoundManager>();
            sounds->button = AddSource(t, "button", kButton, 0.5f);
            sounds->menuBG = AddSource(t, "menuBG", kMenu, 10, true);
            sounds->gameplayBG = AddSource(t, "gameplayBG", kGameplay, 10, true);
            // Five seconds is longer than the tests that use these run, so a source found stopped
            // was stopped by the service and did not reach its end.
            for (int i = 0; i < 3; ++i) sounds->perfects.push_back(AddSource(t, "perfect", 0.1f, 5));
            sounds->f_angryReaction = AddSource(t, "angry", 0.1f, 5);
            sounds->f_sadReaction = AddSource(t, "sad", 0.1f, 5);
            for (int i = 0; i < 2; ++i) sounds->happyReactionSound.push_back(AddSource(t, "happy", 0.1f, 5));
            auto* pool = GameObject::Create("Pool", t)->AddComponent<game::ObjectPool>();
            pool->templates = {blip};
            // Two copies are made ahead, which is the count the pool test expects to stay the
            // same.
            pool->noOfPreloadObjects = 2;
            sounds->pool = pool;
            if (extra) extra();
        });
    }

    // The level of the next mixed frame (both channels are equal for mono clips).
    static float Level() {
        float out[2] = {0, 0};
        AudioMixer::Mix(out, 1);
        return out[0];
    }

    // Declared first, so it is destroyed last, after the references into its scene.
    test::Harness h;
    engine::Ref<SoundManager> sounds;
    engine::Ref<GameObject> blip;
};

TEST_F(SoundManagerTest, PlaySoundSoundsOnlyWhileTheSwitchIsOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        // 0 stands for on, so the case with sound on stores 0.
        Prefs::SetInt(SoundManager::IS_SOUND, on ? 0 : 1);
        Load();
        sounds->menuBG->Stop();  // only the click below
        // After the source come start, end, volume and pitch. Volume 0.5 on the 0.5 clip gives a
        // level of 0.25; start and end of 0 ask for no span.
        sounds->PlaySound(sounds->button, 0, 0, 0.5f, 2);
        sounds->PlaySound({});  // no source: nothing, and no harm
        EXPECT_EQ(sounds->button->isPlaying(), on);
        EXPECT_FLOAT_EQ(Level(), on ? kButton * 0.5f : 0);
        EXPECT_EQ(AudioMixer::voiceCount(), on ? 1u : 0u);
        EXPECT_FLOAT_EQ(sounds->button->pitch, on ? 2 : 1) << "the switch off leaves the source untouched";
    }
}

TEST_F(SoundManagerTest, PlaySoundWithAStartTimePlaysFromThereForTheSpanOnTheAudioClock) {
    SoundManager::isSound = true;
    Prefs::SetInt(SoundManager::IS_SOUND, 0);
    Load();
    // The clip lasts 8 s, well past the requested end at 5, so the stop cannot be the clip running
    // out.
    AudioSource* longClip = AddSource(sounds->transform(), "long", 0.3f, 8);
    sounds->PlaySound(longClip, 2, 5, 1, 1);
    EXPECT_NEAR(longClip->time(), 2, 1e-4f);
    // Playback began at 2, so 2.9 s later the position is 4.9; the next 0.2 s carries it over the
    // end at 5.
    h.StepSeconds(2.9f);
    EXPECT_TRUE(longClip->isPlaying());
    EXPECT_NEAR(longClip->time(), 4.9f, 0.05f);
    h.StepSeconds(0.2f);
    EXPECT_FALSE(longClip->isPlaying()) << "ended 3 s after it started, not at the clip's end";

    // An end not after the start is due at once.
    for (float end : {2.f, 1.f}) {
        // With start 2, an end of 2 gives a span of 0 and an end of 1 gives -1; both must be over
        // by the next frame instead of playing the whole clip.
        sounds->PlaySound(longClip, 2, end, 1, 1);
        h.Step(1);
        EXPECT_FALSE(longClip->isPlaying()) << "end " << end;
    }
}

TEST_F(SoundManagerTest, TheStoredSwitchIsReadWhenTheServiceIsCreated) {
    struct Case {
        std::string stored;  // "" = absent, "text" = a string under the key
        bool on;
    };
    // Any stored number other than 0 turns sound off, including 7 and -1; with nothing stored, or
    // a value of another kind, sound is on.
    const Case cases[] = {{"", true}, {"0", true}, {"1", false}, {"7", false}, {"-1", false}, {"text", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + (c.stored.empty() ? std::string("nothing") : c.stored));
        Prefs::DeleteAll();
        if (c.stored == "text")
            Prefs::SetString(SoundManager::IS_SOUND, "1");  // another kind reads as absent
        else if (!c.stored.empty())
            Prefs::SetInt(SoundManager::IS_SOUND, std::stoi(c.stored));
        // Set to the opposite of the expected value, so a service that failed to read the
        // preference could not pass by luck.
        SoundManager::isSound = !c.on;  // whatever the previous scene left
        Load();
        EXPECT_EQ(SoundManager::isSound, c.on);
        h.Step(1);
        EXPECT_EQ(sounds->menuBG->isPlaying(), c.on) << "the music follows the switch";
        EXPECT_FLOAT_EQ(Level(), c.on ? kMenu : 0) << "nothing else starts by itself";
        if (c.stored.empty()) {
            EXPECT_FALSE(Prefs::HasKey(SoundManager::IS_SOUND)) << "reading stores nothing";
        }
    }
}

TEST_F(SoundManagerTest, ASecondServiceNeitherReplacesTheFirstNorStartsMusic) {
    Load();
    SoundManager::isSound = true;
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<SoundManager>();
    second->menuBG = AddSource(other->transform(), "menuBG2", 0.3f, 5, true);
    // Two frames give the second service time to start its own music, which it must not do while
    // the first one is alive.
    h.Step(2);
    EXPECT_EQ(SoundManager::Instance.get(), sounds.get());
    EXPECT_FALSE(second->menuBG->isPlaying());
}

TEST_F(SoundManagerTest, ToggleStoresTheSwitchSilencesBothMusicsAndRestartsTheMenuMusicWhenTurnedOn) {
    Load([] {
        auto* icons = GameObject::Create("SoundButton")->AddComponent<game::UISound>();
        icons->soundOnSprite = std::make_shared<engine::Sprite>();
        icons->soundOffSprite = std::make_shared<engine::Sprite>();
        icons->soundImage = icons->gameObject()->AddComponent<engine::Image>();
    });
    auto icons = game::UISound::Instance;
    ASSERT_TRUE(icons);
    ASSERT_TRUE(SoundManager::isSound);
    // Moves the menu music a second in, so that the later check for a time near 0 proves a restart
    // and not a resume.
    h.StepSeconds(1);
    sounds->PlaySound(sounds->gameplayBG);
    EXPECT_FLOAT_EQ(Level(), kMenu + kGameplay);

    // The sound button's handler: a click, then the icon.
    std::vector<bool> told;
    auto press = [&] {
        // The callback gets the new state and runs after the switch has changed. That is why the
        // click inside it is silent when turning off and heard when turning on.
        sounds->ToggleSound([&](bool on) {
            told.push_back(on);
            sounds->PlaySound(sounds->button);
        });
    };
    press();
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_FALSE(SoundManager::isSound);
    // The default of -1 tells a stored value apart from a missing one.
    EXPECT_EQ(Prefs::GetInt(SoundManager::IS_SOUND, -1), 1);
    EXPECT_EQ(AudioMixer::voiceCount(), 0u) << "both musics stopped and the click not heard";
    EXPECT_FLOAT_EQ(Level(), 0);
    EXPECT_EQ(icons->soundImage->sprite, icons->soundOffSprite);

    h.StepSeconds(0.5f);
    press();
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_TRUE(SoundManager::isSound);
    EXPECT_EQ(Prefs::GetInt(SoundManager::IS_SOUND, -1), 0);
    // 0.5 + 0.25 = 0.75; had the gameplay music come back as well, the level would be 0.875.
    EXPECT_FLOAT_EQ(Level(), kButton + kMenu) << "the click and the menu music, not the gameplay music";
    EXPECT_LT(sounds->menuBG->time(), 0.01f) << "from its beginning";
    EXPECT_EQ(icons->soundImage->sprite, icons->soundOnSprite);
}

TEST_F(SoundManagerTest, StopBGStopsAtOnceOrFadesOutCompoundingOverScaledTime) {
    SoundManager::isSound = true;
    Load();
    h.Step(1);  // a frame time for the fade's first step
    const size_t routinesBefore = engine::Routines::Get().count();
    // A time of 0 or less stops the source within the call and starts no routine, as the unchanged
    // count shows.
    for (float at : {-1.f, 0.f}) {
        sounds->PlaySound(sounds->f_sadReaction);
        sounds->StopBG(sounds->f_sadReaction, at);
        EXPECT_FALSE(sounds->f_sadReaction->isPlaying()) << at;
        EXPECT_EQ(engine::Routines::Get().count(), routinesBefore) << at;
    }
    sounds->StopBG({}, 1);  // no source: nothing

    sounds->PlaySound(sounds->f_sadReaction);
    AudioSource* s = sounds->f_sadReaction.get();
    sounds->StopBG(sounds->f_sadReaction, 1);
    EXPECT_FLOAT_EQ(s->volume, 1) << "the first step fades by 0";
    float previous = s->volume;
    for (int frame = 1; frame <= 30; ++frame) {
        // Thirty frames of 1/60 s take the one-second fade to its half-way point, with a lower
        // volume expected on every frame.
        h.Step(1, 1.f / 60);
        EXPECT_LT(s->volume, previous) << frame;
        previous = s->volume;
    }
    // A straight fade would stand at 0.5 here; the bound of 0.3 leaves room for the exact curve.
    EXPECT_LT(s->volume, 0.5f * 0.6f) << "compounds: well below a straight fade at half time";
    EXPECT_TRUE(s->isPlaying());

    engine::Time::timeScale = 0;
    // These 20 frames must add nothing to the fade, which stays at 30 frames of scaled time.
    h.Step(20, 1.f / 60);
    EXPECT_TRUE(s->isPlaying()) << "stopped time holds the fade's clock";
    engine::Time::timeScale = 1;
    // 30 + 29 = 59 frames is just short of a second; two more make 61 and the source stops.
    h.Step(29, 1.f / 60);
    EXPECT_TRUE(s->isPlaying());
    h.Step(2, 1.f / 60);
    EXPECT_FALSE(s->isPlaying()) << "stopped after a second of scaled time";
}

TEST_F(SoundManagerTest, StopAllReactionSoundStopsEveryReaction) {
    SoundManager::isSound = true;
    Load();
    std::vector<SoundManager::Source> reactions = {sounds->f_angryReaction, sounds->f_sadReaction};
    reactions.insert(reactions.end(), sounds->happyReactionSound.begin(), sounds->happyReactionSound.end());
    for (auto& r : reactions) sounds->PlaySound(r);
    // A negative time is passed on as an immediate stop, so the checks need no frame in between.
    sounds->StopAllReactionSound(-1);
    for (auto& r : reactions) EXPECT_FALSE(r->isPlaying()) << r->gameObject()->name;
}

TEST_F(SoundManagerTest, PerfectSequenceStepsOncePerCallAndRepeatsItsLastUntilReset) {
    SoundManager::isSound = true;
    Load();
    // Reports which perfect sound is playing and stops them all, so the next call starts from
    // silence and an older sound cannot be mistaken for a new one.
    auto playing = [&] {
        int which = -1;
        for (int i = 0; i < 3; ++i) {
            if (sounds->perfects[i]->isPlaying()) which = i;
            sounds->perfects[i]->Stop();
        }
        return which;
    };
    std::vector<int> heard;
    for (int call = 0; call < 5; ++call) {
        sounds->PlayPerfectSound();
        heard.push_back(playing());
    }
    // With three sounds the sequence stays on index 2 from the third call on; it does not wrap
    // round to 0.
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 2, 2}));
    sounds->ResetSequence();
    sounds->PlayPerfectSound();
    EXPECT_EQ(playing(), 0);

    sounds->perfects.clear();
    sounds->PlayPerfectSound();  // nothing to play: nothing happens
}

TEST_F(SoundManagerTest, PoolAndPlayTakesNothingWhileOffAndReusesTheSoundObjectOnceItHasPlayed) {
    Prefs::SetInt(SoundManager::IS_SOUND, 1);
    Load();
    game::ObjectPool* pool = sounds->pool.get();
    ASSERT_EQ(pool->count, 2);
    sounds->PoolAndPlay(blip.get(), nullptr);
    EXPECT_EQ(pool->count, 2);
    // With sound off the request is dropped before the pool is touched, so both copies stay
    // inactive.
    for (const auto& o : pool->list) EXPECT_FALSE(o->activeSelf());

    // Switched on by other means while sound is off, it never starts and goes back on the next frame.
    GameObject* stray = pool->list[0].get();
    stray->SetActive(true);
    h.Step(1);
    EXPECT_FALSE(stray->activeSelf());

    // Set directly, without ToggleSound, so no menu music starts and the level below holds the
    // blip alone.
    SoundManager::isSound = true;
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->SetPosition({3, 4, 5});
    sounds->PoolAndPlay(blip.get(), marker->transform());
    GameObject* playing = nullptr;
    for (const auto& o : pool->list)
        if (o->activeSelf()) playing = o.get();
    ASSERT_TRUE(playing);
    EXPECT_FLOAT_EQ(playing->transform()->position().z, 5);
    EXPECT_FLOAT_EQ(Level(), kBlip);
    // The blip lasts 0.1 s, so after 0.2 s its object must have gone back to the pool.
    h.StepSeconds(0.2f);
    EXPECT_FALSE(playing->activeSelf()) << "back in the pool once the clip ended";
    // A null place is accepted. The returned object is used again, so the pool still holds two.
    sounds->PoolAndPlay(blip.get(), nullptr);
    EXPECT_TRUE(playing->activeSelf());
    EXPECT_EQ(pool->count, 2);
}

TEST_F(SoundManagerTest, ChangePitchTweensThePitchOverTheDuration) {
    Load();
    sounds->ChangePitch(sounds->menuBG, 1.5f, 0.5f);
    // Half-way through the 0.5 s tween the pitch must lie strictly between 1 and 1.5. The test
    // fixes no curve, only that 0.55 s in it has landed exactly on the target.
    h.StepSeconds(0.25f);
    EXPECT_GT(sounds->menuBG->pitch, 1);
    EXPECT_LT(sounds->menuBG->pitch, 1.5f);
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(sounds->menuBG->pitch, 1.5f);
}

TEST_F(SoundManagerTest, IconsChangeOnlyWithALiveUISound) {
    game::UISound::UpdateSoundIcon(true);  // none yet: nothing happens
    game::UISound::UpdateMusicIcon(false);
    Load([] {
        auto* icons = GameObject::Create("Icons")->AddComponent<game::UISound>();
        icons->musicOnSprite = std::make_shared<engine::Sprite>();
        icons->musicOffSprite = std::make_shared<engine::Sprite>();
        // Only the music image is set; soundImage stays empty for the last call of this test.
        icons->musicImage = GameObject::Create("Music")->AddComponent<engine::Image>();
    });
    auto icons = game::UISound::Instance;
    game::UISound::UpdateMusicIcon(false);
    EXPECT_EQ(icons->musicImage->sprite, icons->musicOffSprite);
    game::UISound::UpdateMusicIcon(true);
    EXPECT_EQ(icons->musicImage->sprite, icons->musicOnSprite);
    game::UISound::UpdateSoundIcon(true);  // no sound image: nothing
}

}  // namespace
