/*
 * Starts the real game content and checks what its scene sets up besides the screens: sound,
 * analytics, the frame rate and the objects that outlive a reload. The fixture resets static state
 * and registers the content but doesn't start the engine, so a test can first write the
 * preferences or flags that the launch is to meet. The test then calls Engine::Start(0), steps the
 * harness, and may reload to compare old objects with new ones. Sound is judged by the state of
 * the sources and by the samples the mixer gives out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/sounds/sound_bank.h"
#include "content/sounds/sound_service.h"
#include "engine/audio/audio.h"
#include "engine/prefs/prefs.h"
#include "engine/services/analytics_sdk.h"
#include "engine/ui/text.h"
#include "game/economy/store_manager.h"
#include "game/foundation/fps_display.h"
#include "game/foundation/global_data.h"
#include "game/foundation/object_pool.h"
#include "game/screens/navigation.h"
#include "game/screens/pop_up.h"
#include "game/screens/sound.h"
#include "game/screens/sound_manager.h"
#include "game/services/native_activity.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

using engine::AudioMixer;
using engine::Prefs;
using game::SoundManager;

namespace {

const std::filesystem::path kContentDir = std::filesystem::path(ARENA_SOURCE_DIR) / "content";

class SceneServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        game::StoreManager::OnPurchaseComplete.Clear();
        // With the device detached, Audible() gets its samples by calling Mix() itself.
        engine::AudioSettings::SetDeviceAttached(false);
        AudioMixer::Reset();
        engine::AnalyticsSdk::Reset();
        // Off to begin with, so a test that finds it on knows that the launch turned it on.
        SoundManager::isSound = false;
        ASSERT_TRUE(content::RegisterGame(kContentDir));
    }
    void TearDown() override {
        AudioMixer::Reset();
        SoundManager::isSound = false;
        engine::AnalyticsSdk::Reset();
        // The flag is static and the frame rate test changes it. The value saved when the fixture
        // was constructed goes back here.
        engine::Application::isDevelopmentBuild = wasDevelopmentBuild_;
    }
    // Goes straight to the SceneManager, not through Navigation::LoadScene(). The two steps let
    // the new scene take over before a test looks at it.
    void Reload() {
        engine::SceneManager::LoadScene(0);
        h.Step(2);
    }
    // True when anything at all reaches the mixer's output.
    static bool Audible() {
        // Room for 2048 frames of two samples each. The vector starts at zero, so a mixer that
        // writes nothing counts as silent.
        std::vector<float> out(2 * 2048);
        AudioMixer::Mix(out.data(), 2048);
        for (float v : out)
            if (std::fabs(v) > 1e-6f) return true;
        return false;
    }

    test::Harness h;
    bool wasDevelopmentBuild_ = engine::Application::isDevelopmentBuild;
};

// The stored switch holds from launch: on plays the menu music, off plays nothing at all.
TEST_F(SceneServicesTest, TheStoredSwitchHoldsFromLaunch) {
    // The stored number reads the other way round from its key: 0 means sound on, 1 means off, and
    // a missing entry counts as on.
    struct Case {
        const char* stored;  // null = absent
        bool on;
    };
    for (const Case c : {Case{"0", true}, Case{"1", false}, Case{nullptr, true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetInt("isSound", std::stoi(c.stored));
        // Set to the opposite of what is expected, so a launch that left the flag alone would
        // fail.
        SoundManager::isSound = !c.on;
        engine::Engine::Start(0);
        h.Step(3);
        ASSERT_TRUE(SoundManager::Instance);
        EXPECT_EQ(SoundManager::isSound, c.on);
        EXPECT_EQ(SoundManager::Instance->menuBG->isPlaying(), c.on);
        EXPECT_EQ(Audible(), c.on);
        if (!c.on) {
            EXPECT_EQ(AudioMixer::voiceCount(), 0u) << "no source starts by itself";
        }
    }
}

// Every reload builds a new service; the music follows the switch as it was left.
TEST_F(SceneServicesTest, TheMusicFollowsTheSwitchAfterEveryReload) {
    engine::Engine::Start(0);
    h.Step(2);
    ASSERT_TRUE(SoundManager::isSound);
    auto toggle = [] { SoundManager::Instance->ToggleSound([](bool) {}); };
    // From the on state at launch this covers on to on, on to off, off to off, off to on, and on
    // to on again. Only the second and fourth rounds toggle; the others reload with the switch
    // untouched.
    for (bool on : {true, false, false, true, true}) {
        if (SoundManager::isSound != on) toggle();
        // Taken before the reload, so it refers to the service that is about to be destroyed.
        engine::Ref<SoundManager> before = SoundManager::Instance;
        Reload();
        SCOPED_TRACE(on ? "on" : "off");
        ASSERT_TRUE(SoundManager::Instance);
        EXPECT_FALSE(before) << "the old service went with its scene";
        EXPECT_EQ(SoundManager::isSound, on);
        EXPECT_EQ(SoundManager::Instance->menuBG->isPlaying(), on);
        EXPECT_FALSE(SoundManager::Instance->gameplayBG->isPlaying());
        EXPECT_EQ(AudioMixer::voiceCount(), on ? 1u : 0u) << "the menu music alone, or nothing";
        EXPECT_EQ(Audible(), on);
    }
}

// The start count runs on across the reload, from 1 to 2. Ten frames pass each time to show that a
// running scene doesn't start analytics again.
TEST_F(SceneServicesTest, AnalyticsStartsOncePerSceneLoad) {
    engine::Engine::Start(0);
    h.Step(10);
    EXPECT_EQ(engine::AnalyticsSdk::startCount(), 1);
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(Prefs::GetInt("SESSION", -1), 0);
    Reload();
    h.Step(10);
    EXPECT_EQ(engine::AnalyticsSdk::startCount(), 2);
}

// Every source of the service has its own short, audible clip from the bank, and none plays by itself.
TEST_F(SceneServicesTest, EverySourceOfTheServicePlaysAShortSynthesisedClip) {
    // A stored 1 switches the sound off, so the sources are inspected without the menu music
    // playing.
    Prefs::SetInt("isSound", 1);
    engine::Engine::Start(0);
    h.Step(1);
    SoundManager& s = *SoundManager::Instance;
    // music marks the two background tracks: they must loop and may last up to 6 s, while the
    // other sounds must not loop and may last 1 s at most.
    struct Slot {
        std::string name;
        SoundManager::Source source;
        bool music;
    };
    std::vector<Slot> slots = {{"button", s.button, false},
                               {"popUp", s.popUp, false},
                               {"celebrate", s.celebrate, false},
                               {"unlock", s.unlock, false},
                               {"notEnoughVC", s.notEnoughVC, false},
                               {"menuBG", s.menuBG, true},
                               {"gameplayBG", s.gameplayBG, true},
                               {"f_angryReaction", s.f_angryReaction, false},
                               {"f_sadReaction", s.f_sadReaction, false}};
    for (size_t i = 0; i < s.perfects.size(); ++i) slots.push_back({"perfects", s.perfects[i], false});
    for (size_t i = 0; i < s.happyReactionSound.size(); ++i)
        slots.push_back({"happyReactionSound", s.happyReactionSound[i], false});
    // The sizes are checked on their own, because the loop below would pass just as well if these
    // lists were empty.
    EXPECT_EQ(s.perfects.size(), static_cast<size_t>(content::SoundBank::kPerfectCount));
    EXPECT_EQ(s.happyReactionSound.size(), static_cast<size_t>(content::SoundBank::kHappyReactionCount));

    // Collects the clips by address: two slots sharing one clip would leave the set smaller than
    // slots.
    std::set<const engine::AudioClip*> clips;
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.name);
        ASSERT_TRUE(slot.source);
        ASSERT_TRUE(slot.source->clip);
        const engine::AudioClip& clip = *slot.source->clip;
        clips.insert(&clip);
        EXPECT_FALSE(slot.source->playOnAwake);
        EXPECT_EQ(slot.source->loop, slot.music);
        EXPECT_GT(clip.length(), 0.04f);
        EXPECT_LE(clip.length(), slot.music ? 6.f : 1.f);
        float peak = 0;
        for (float v : clip.data()) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LE(peak, 0.9f) << "never at full scale";
        // Clips start and end at silence: no click at the start or where a loop joins itself.
        EXPECT_LT(std::fabs(clip.data().front()), 0.02f);
        EXPECT_LT(std::fabs(clip.data().back()), 0.02f);
    }
    EXPECT_EQ(clips.size(), slots.size()) << "one clip per sound";
    EXPECT_EQ(content::SoundBank::Names().size(), slots.size()) << "the bank holds what the service plays";
    // An unknown name yields no clip and a line in the log; the run goes on.
    EXPECT_FALSE(content::SoundBank::Clip("noSuchSound"));
    EXPECT_TRUE(h.LogContains("SoundBank: no sound named 'noSuchSound'"));

    // The pool serves the sound object template, preloaded inactive.
    ASSERT_TRUE(s.pool);
    // An empty pool would give the loop below nothing to check, and it would pass.
    ASSERT_GT(s.pool->count, 0);
    for (const auto& o : s.pool->list) {
        EXPECT_EQ(o->name, content::kSoundObjectTemplate);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_TRUE(o->GetComponent<game::Sound>());
    }
}

}  // namespace

namespace {

// What survives reloads stays one object per kind, and every kind keeps working: the navigation still
// answers Back, and the native bridges' receiver keeps its name for the answers.
TEST_F(SceneServicesTest, EachSurvivingObjectStaysOnePerKindAcrossReloads) {
    // Any value but 60 would do: the 60 expected below must then come from the launch.
    engine::Application::targetFrameRate = 30;
    engine::Engine::Start(0);
    h.Step(2);
    EXPECT_EQ(engine::Application::targetFrameRate, 60) << "the scene sets the target frame rate";
    const engine::Ref<game::Navigation> navigation = game::Navigation::Instance;
    const engine::Ref<game::NativeActivity> native = game::NativeActivity::Instance;
    ASSERT_TRUE(navigation);
    ASSERT_TRUE(native);
    // Two rounds, to show that the count stays at 1 when one reload follows another.
    for (int reload = 0; reload < 2; ++reload) {
        Reload();
        h.Step(40);  // the reload fade is over
        EXPECT_EQ(game::Navigation::Instance.get(), navigation.get());
        EXPECT_EQ(game::NativeActivity::Instance.get(), native.get());
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<game::Navigation>().size(), 1u);
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<game::NativeActivity>().size(), 1u);
        EXPECT_EQ(engine::GameObject::Find("NativeActivity"), native->gameObject());
    }
    test::UiInput input(h);
    // The navigation from the launch has to work with the latest scene's dialog, so
    // PopUp::Instance is read only after the reloads.
    input.PressKey(engine::KeyCode::Escape);
    h.Step(30);
    ASSERT_TRUE(game::PopUp::Instance);
    EXPECT_TRUE(game::PopUp::Instance->IsOpen()) << "Back still asks whether to quit";
}

// The flag is set before each start because the display is expected to be there, or not, from the
// scene's launch. The player's run comes first.
TEST_F(SceneServicesTest, TheFrameRateShowsInDevelopmentRunsOnly) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev);
        engine::Application::isDevelopmentBuild = dev;
        engine::Engine::Start(0);
        h.StepSeconds(1);
        auto* display = engine::GameObject::FindObjectOfType<game::FPSDisplay>();
        ASSERT_EQ(display != nullptr, dev);
        if (dev) {
            // At 60 frames a second one frame takes 1000 / 60 = 16.67 ms, shown as 16.7.
            EXPECT_EQ(display->GetComponent<engine::Text>()->text, "60.00 FPS (16.7 ms)");
        }
    }
}

}  // namespace
