/*
 * Tests audio playback by pulling mixed samples from the mixer and counting or comparing them, so
 * no sound device is needed. Sources hand their voices to a shared mixer, whose clock moves in one
 * of two ways: by Mix calls, or by stepped frames while no device is attached. Play, Stop and
 * scheduling act at once, but changes to a source's fields reach a playing voice in the audio
 * phase of a step, so tests step before they listen for those. Most clips hold one constant value,
 * which makes loudness and length exact to check. The last tests cover mixing from a second thread
 * and the generated tones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

constexpr int kRate = AudioSettings::outputSampleRate;

class AudioMixerTest : public ::testing::Test {
protected:
    // The device flag, the listener volume and the mixer are static, so each test sets them anew.
    // Reset comes last, after the scene has loaded, and leaves the clock at 0 with no voices.
    void SetUp() override {
        AudioSettings::SetDeviceAttached(false);
        AudioListener::volume = 1.f;
        h.LoadScene([] {});
        AudioMixer::Reset();
    }
    void TearDown() override { AudioMixer::Reset(); }

    // A stopped source on its own object, in the loaded scene.
    AudioSource* MakeSource(AudioClipPtr clip, float volume = 1.f, float pitch = 1.f, bool loop = false) {
        auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        // Turned off so that a source sounds only when the test calls Play.
        source->playOnAwake = false;
        source->clip = std::move(clip);
        source->volume = volume;
        source->pitch = pitch;
        source->loop = loop;
        return source;
    }

    // Mixes `frames` and returns the left channel (the right one is checked equal).
    std::vector<float> MixLeft(int frames) {
        // Filled with 99, a value no clamped mix can produce, so a frame that Mix failed to write
        // can't pass for silence.
        std::vector<float> out(static_cast<size_t>(frames) * 2, 99.f);
        AudioMixer::Mix(out.data(), frames);
        std::vector<float> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            left[i] = out[2 * i];
            EXPECT_FLOAT_EQ(out[2 * i], out[2 * i + 1]) << "mono clips sound on both channels, frame " << i;
        }
        return left;
    }

    // Counts frames rather than checking where they are; a gap inside the sound lowers the count
    // just as an early end does.
    static int CountAudible(const std::vector<float>& samples) {
        int n = 0;
        for (float v : samples) n += std::fabs(v) > 1e-6f ? 1 : 0;
        return n;
    }
    // Index of the first silent frame after the sound started (or size when none).
    static int FirstSilentAfterSound(const std::vector<float>& samples) {
        bool heard = false;
        for (size_t i = 0; i < samples.size(); ++i) {
            const bool audible = std::fabs(samples[i]) > 1e-6f;
            if (audible) heard = true;
            if (heard && !audible) return static_cast<int>(i);
        }
        return static_cast<int>(samples.size());
    }

    test::Harness h;
};

TEST_F(AudioMixerTest, ConstantClipsScaleByVolumeAndSum) {
    auto* a = MakeSource(AudioClipGenerator::Constant("a", 0.5f, 1.f), 0.5f);
    a->Play();
    // Clip value times source volume: 0.5 * 0.5 = 0.25. The second source then adds 0.2 for 0.45,
    // and the one-shot 0.5 more for 0.95.
    for (float v : MixLeft(256)) ASSERT_FLOAT_EQ(v, 0.25f);

    auto* b = MakeSource(AudioClipGenerator::Constant("b", 0.2f, 1.f));
    b->Play();
    for (float v : MixLeft(256)) ASSERT_FLOAT_EQ(v, 0.45f);

    // A one-shot adds on top at volume * scale; the listener scales the sum; loud sums are clamped.
    b->PlayOneShot(AudioClipGenerator::Constant("shot", 1.f, 1.f), 0.5f);  // 0.5 more
    for (float v : MixLeft(64)) ASSERT_FLOAT_EQ(v, 0.95f);
    AudioListener::volume = 0.5f;
    // The new listener volume needs a step to take effect; it then halves the whole sum, 0.95 to
    // 0.475.
    h.Step(1);
    for (float v : MixLeft(64)) ASSERT_FLOAT_EQ(v, 0.475f);
    AudioListener::volume = 1.f;
    a->volume = 1.f;
    b->volume = 1.f;
    h.Step(1);  // field changes reach the mixer in the audio phase
    for (float v : MixLeft(64)) ASSERT_FLOAT_EQ(v, 1.f) << "0.5 + 0.2 + 0.5 clamps to 1";

    b->Stop();  // ends the clip and its one-shot
    // Stop needs no step. Only the first source is left, now at full volume, so its 0.5 sounds
    // alone.
    for (float v : MixLeft(64)) ASSERT_FLOAT_EQ(v, 0.5f);
    a->mute = true;
    h.Step(1);
    EXPECT_EQ(CountAudible(MixLeft(64)), 0);
    EXPECT_TRUE(a->isPlaying()) << "a muted source keeps playing";
}

TEST_F(AudioMixerTest, PitchAndClipRateSetHowLongAClipLasts) {
    struct Case {
        float pitch;
        int clipRate;
        int expectedFrames;  // output frames the 0.1 s clip sounds
    };
    // Output frames are 0.1 s * 48000 / pitch, whatever the clip's own rate. At pitch 0.5 a clip
    // at 96000 Hz has 9600 samples and moves on by 0.5 * 96000 / 48000 = 1 sample per frame, so it
    // lasts 9600 frames.
    const Case cases[] = {
        {1.f, kRate, 4800},     {2.f, kRate, 2400},     {0.5f, kRate, 9600},
        {1.f, kRate / 2, 4800}, {2.f, kRate / 2, 2400}, {0.5f, kRate * 2, 9600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", clip at " << c.clipRate << " Hz");
        auto* s = MakeSource(AudioClipGenerator::Constant("c", 0.5f, 0.1f, c.clipRate), 1.f, c.pitch);
        s->Play();
        std::vector<float> first = MixLeft(c.expectedFrames);
        EXPECT_EQ(CountAudible(first), c.expectedFrames);
        // No step has run since the mix, so the voice must end within the Mix call that plays its
        // last frame, not on the next one.
        EXPECT_FALSE(s->isPlaying()) << "finished exactly with its last frame";
        EXPECT_EQ(CountAudible(MixLeft(1000)), 0);
        EXPECT_EQ(AudioMixer::voiceCount(), 0u);
    }
}

TEST_F(AudioMixerTest, LoopWrapsToTheClipStart) {
    std::vector<float> ramp(100);
    // Each sample has its own value above zero, from 0.005 to 0.5, so a wrap that is off by a
    // single sample shows.
    for (int i = 0; i < 100; ++i) ramp[i] = (i + 1) / 200.f;
    auto* s = MakeSource(AudioClip::Create("ramp", ramp, 1, kRate), 1.f, 1.f, true);
    s->Play();
    std::vector<float> out = MixLeft(250);
    for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[i], ramp[i % 100]) << "frame " << i;
    EXPECT_TRUE(s->isPlaying());
    // 250 frames are two full loops of 100 and 50 more, so the reported time is the place within
    // the clip and not the total played.
    EXPECT_NEAR(s->time(), 50.f / kRate, 1e-7f);

    // Pitch 2 on a loop skips every other frame and still wraps.
    s->pitch = 2.f;
    // Stopping and playing again starts a new voice at the clip's beginning with the new pitch, so
    // no step is needed for the field change.
    s->Stop();
    s->Play();
    out = MixLeft(120);
    // Frame 50 would read sample 100, which wraps to sample 0.
    for (int i = 0; i < 120; ++i) ASSERT_FLOAT_EQ(out[i], ramp[(2 * i) % 100]) << "frame " << i;

    // Switching loop off lets the clip run out at its end.
    s->loop = false;
    // The 120 frames at pitch 2 covered 240 samples, which leaves the position at 40. The other 60
    // samples take 30 output frames, far less than the 800 in one 1/60 s step, so the clip ends
    // within this step.
    h.Step(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMixerTest, StereoClipKeepsItsChannels) {
    // Samples are interleaved left and right. The channels differ here, so the test reads the
    // buffer itself; MixLeft expects both to be equal.
    auto* s = MakeSource(AudioClip::Create("lr", {0.1f, -0.3f, 0.1f, -0.3f}, 2, kRate));
    s->Play();
    std::vector<float> out(4, 0.f);
    AudioMixer::Mix(out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], -0.3f);
    EXPECT_FLOAT_EQ(out[2], 0.1f);
    EXPECT_FLOAT_EQ(out[3], -0.3f);
}

TEST_F(AudioMixerTest, ScheduledEndSilencesAfterThatManyMixedSamples) {
    auto* s = MakeSource(AudioClipGenerator::Constant("long", 0.5f, 2.f), 1.f, 1.f, true);
    // Moves the clock to 333 frames first; an end time taken as relative to the clock's zero would
    // come out wrong.
    MixLeft(333);  // the clock does not start at 0
    s->Play();
    s->SetScheduledEndTime(AudioSettings::dspTime() + 0.25);
    EXPECT_TRUE(s->isPlaying());
    std::vector<float> out = MixLeft(kRate / 2);
    // A quarter of a second is 12000 frames. The source loops, so only the scheduled end can
    // silence it.
    EXPECT_EQ(FirstSilentAfterSound(out), kRate / 4);
    EXPECT_EQ(CountAudible(out), kRate / 4);
    EXPECT_FALSE(s->isPlaying());

    // Playing from a start position with an end scheduled after (end - start): heard for that long.
    s->loop = false;
    s->SetTime(1.5f);
    s->Play();
    EXPECT_NEAR(s->time(), 1.5f, 1e-6f);
    // From 1.5 s the 2 s clip has 0.5 s left, so the end scheduled 0.25 s ahead has to cut it off
    // first.
    s->SetScheduledEndTime(AudioSettings::dspTime() + static_cast<double>(1.75f - 1.5f));
    EXPECT_EQ(CountAudible(MixLeft(kRate)), kRate / 4);

    // An end at or before the current clock: nothing is heard and the source is not playing.
    s->Play();
    s->SetScheduledEndTime(AudioSettings::dspTime());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(CountAudible(MixLeft(100)), 0);

    // Play clears an end set before it.
    s->Play();
    // If the end set above had survived, this Play would be silent as well.
    EXPECT_EQ(CountAudible(MixLeft(1000)), 1000);
}

TEST_F(AudioMixerTest, ScheduledStartWaitsForTheClock) {
    auto* s = MakeSource(AudioClipGenerator::Constant("blip", 0.5f, 0.01f));  // 480 frames
    s->PlayScheduled(AudioSettings::dspTime() + 0.005);                       // 240 frames from now
    EXPECT_TRUE(s->isPlaying()) << "a scheduled source counts as playing";
    std::vector<float> out = MixLeft(1000);
    for (int i = 0; i < 240; ++i) ASSERT_EQ(out[i], 0.f) << i;
    // All 480 frames sound: a late start shifts the clip and does not shorten it.
    EXPECT_EQ(CountAudible(out), 480);
    EXPECT_NE(out[240], 0.f);
}

TEST_F(AudioMixerTest, PauseHoldsThePositionAndUnPauseResumes) {
    auto* s = MakeSource(AudioClipGenerator::Constant("c", 0.5f, 0.1f));
    s->Play();
    MixLeft(1000);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // The clock runs on for 5000 frames, more than the whole clip, yet the paused voice uses up
    // none of its samples.
    EXPECT_EQ(CountAudible(MixLeft(5000)), 0);
    EXPECT_NEAR(s->time(), 1000.f / kRate, 1e-7f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // The clip has 4800 frames, of which 1000 were heard before the pause, so 3800 are left.
    EXPECT_EQ(CountAudible(MixLeft(10000)), 3800);
}

TEST_F(AudioMixerTest, HeadlessFramesAdvanceTheClockByUnscaledTime) {
    auto* s = MakeSource(AudioClipGenerator::Constant("half", 0.5f, 0.5f));
    s->Play();
    Time::timeScale = 0.f;  // the clock follows real time, not game time
    // The steps are split 29 and 1 to pin the end to the exact frame in which the half second is
    // reached.
    h.Step(29);
    EXPECT_TRUE(s->isPlaying());
    h.Step(1);
    EXPECT_FALSE(s->isPlaying()) << "0.5 s of audio is 30 frames of 1/60 s";
    h.Step(30);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 1.0);

    // With a device attached the device's pulls advance the clock, not the frames.
    AudioSettings::SetDeviceAttached(true);
    h.Step(10);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 1.0);
    // With a device attached, a tenth of a second of mixed frames moves the clock by 0.1 s, while
    // the ten steps before it moved it by nothing.
    MixLeft(kRate / 10);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 1.1);
    AudioSettings::SetDeviceAttached(false);
}

TEST_F(AudioMixerTest, TheHeadlessClockMovesVoicesExactlyAsMixingDoes) {
    struct Case {
        const char* what;
        float pitch;
        bool loop;
        int64_t endFrame;  // 0: none
    };
    // At 44100 Hz each output frame moves the voice by 44100 / 48000 = 0.91875 samples, so the two
    // ways of advancing must agree on fractional positions too.
    const AudioClipPtr clip = AudioClipGenerator::Constant("tone", 0.25f, 1.f, 44100);
    for (const Case& c : {Case{"plain", 1.f, false, 0}, Case{"pitched past its end", 3.1f, false, 0},
                          Case{"looping at an odd rate", 1.37f, true, 0},
                          Case{"looping with a scheduled end", 1.f, true, kRate / 5 + 333}}) {
        VoiceState state[2];
        size_t voices[2] = {};
        int64_t frames = 0;
        // The headless pass goes first because it sets the frame count that the mixing pass then
        // has to repeat. Slot 1 of each array holds the headless result and slot 0 the mixed one.
        for (int headless = 1; headless >= 0; --headless) {
            AudioMixer::Reset();
            VoiceParams params;
            params.pitch = c.pitch;
            params.loop = c.loop;
            const VoiceId id = AudioMixer::Start(clip, 7, params, 0.05, 0, false, 1.f);
            if (c.endFrame) AudioMixer::SetEndFrame(id, c.endFrame);
            if (headless) {
                // At 48000 Hz this is about 15029 frames, past the scheduled end of 9600 + 333 =
                // 9933, so that case ends within the run.
                AudioMixer::AdvanceHeadless(0.3131);
                frames = AudioMixer::mixedFrames();
            } else {
                std::vector<float> out(2048);
                // Mixes in blocks of at most 1024 frames, the size of the stereo buffer, with a
                // shorter last block so the total matches exactly. Many small advances thus have
                // to equal one large one.
                for (int64_t left = frames; left > 0; left -= 1024)
                    AudioMixer::Mix(out.data(), static_cast<int>(std::min<int64_t>(left, 1024)));
            }
            ASSERT_EQ(AudioMixer::mixedFrames(), frames) << c.what;
            state[headless] = AudioMixer::Query(id);
            voices[headless] = AudioMixer::voiceCount();
        }
        EXPECT_EQ(state[1].exists, state[0].exists) << c.what;
        EXPECT_EQ(state[1].ended, state[0].ended) << c.what;
        // Compared exactly and not within a tolerance, so rounding that builds up differently over
        // the blocks fails the test.
        EXPECT_EQ(state[1].positionSeconds, state[0].positionSeconds) << c.what;
        EXPECT_EQ(voices[1], voices[0]) << c.what;
    }
}

TEST_F(AudioMixerTest, LifecycleStopsAndCopiesStartStopped) {
    auto* s = MakeSource(AudioClipGenerator::Constant("c", 0.5f, 1.f));
    // MakeSource switched this off; it is on again so that activating the object below starts the
    // sound.
    s->playOnAwake = true;
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // inactive: logged, nothing plays
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(h.LogContains("cannot play a disabled or inactive source"));

    s->gameObject()->SetActive(true);  // plays on awake
    EXPECT_TRUE(s->isPlaying());
    GameObject* copy = Instantiate(s->gameObject());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, s->clip);
    // Stopping the copy must leave the first source's voice alone, although both share the same
    // clip.
    copied->Stop();
    EXPECT_TRUE(s->isPlaying()) << "the copy has voices of its own";
    EXPECT_FALSE(copied->isPlaying());

    Destroy(s->gameObject());
    // After a step the destroyed source must have given up its voice; a looping sound left in the
    // mixer would otherwise have no owner to stop it.
    h.Step(1);
    EXPECT_EQ(AudioMixer::voiceCount(), 0u);
}

TEST_F(AudioMixerTest, SetTimeOutsideTheClipIsClampedAndLogged) {
    auto* s = MakeSource(AudioClipGenerator::Constant("c", 0.5f, 1.f));
    s->SetTime(5.f);
    EXPECT_TRUE(h.LogContains("outside the clip"));
    // The clip is 1 s long, so 5 s is clamped to its very end. Playing from there has no samples
    // left and finishes without a sound.
    EXPECT_FLOAT_EQ(s->time(), 1.f);
    s->Play();
    EXPECT_EQ(CountAudible(MixLeft(100)), 0);
    EXPECT_FALSE(s->isPlaying());
}

// Mixing on another thread while the main thread starts and stops voices must stay consistent.
TEST_F(AudioMixerTest, MixOnAnotherThreadWhileSourcesChange) {
    auto* s = MakeSource(AudioClipGenerator::Constant("c", 0.1f, 0.05f), 1.f, 1.f, true);
    auto shot = AudioClipGenerator::Constant("shot", 0.1f, 0.01f);
    // Atomic because the main thread clears it while the mixing thread reads it.
    std::atomic<bool> running{true};
    std::thread device([&] {
        std::vector<float> buffer(512 * 2);
        while (running) {
            AudioMixer::Mix(buffer.data(), 512);
            // Each thread has its own data apart from the mixer, so a sample outside -1..1 points
            // to a voice read while it was being changed.
            for (float v : buffer) ASSERT_TRUE(v >= -1.f && v <= 1.f);
        }
    });
    for (int i = 0; i < 3000; ++i) {
        s->Play();
        s->PlayOneShot(shot, 0.5f);
        s->volume = (i % 10) / 10.f;
        // No frame is stepped in this loop, so the changed volume is passed to the mixer by hand.
        AudioSource::SyncAll();
        (void)s->isPlaying();
        (void)s->time();
        if (i % 3 == 0) s->Stop();
    }
    running = false;
    // The thread must be joined before the last Stop and the count, so that no Mix call is running
    // while they are checked.
    device.join();
    s->Stop();
    EXPECT_EQ(AudioMixer::voiceCount(), 0u);
}

TEST(AudioClipGeneratorTest, TonesHaveTheirLengthEnvelopeAndAreDeterministic) {
    ToneParams tone;
    tone.waveform = Waveform::Square;
    tone.frequency = 1000.f;
    tone.duration = 0.1f;
    tone.volume = 0.5f;
    tone.attack = 0.01f;
    tone.release = 0.01f;
    tone.delay = 0.02f;
    auto clip = AudioClipGenerator::Tone("beep", tone);
    // The delay counts toward the length: (0.02 + 0.1) s * 48000 = 5760 samples. The first 960 of
    // them are the delay, so the attack begins at sample 960.
    EXPECT_EQ(clip->samples(), 5760);
    EXPECT_NEAR(clip->length(), 0.12f, 1e-6f);
    float peak = 0.f;
    for (int i = 0; i < 960; ++i) ASSERT_EQ(clip->Sample(i, 0), 0.f) << "delay is silent";
    for (float v : clip->data()) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5f, 1e-3f);
    EXPECT_EQ(clip->Sample(960, 0), 0.f) << "attack starts from silence";

    ToneParams noise;
    noise.waveform = Waveform::Noise;
    noise.frequency = 0.f;
    noise.seed = 7;
    // Builds the noise twice with the same seed; the samples must be identical, not just alike.
    EXPECT_EQ(AudioClipGenerator::Tone("n", noise)->data(), AudioClipGenerator::Tone("n", noise)->data());
    auto sequence = AudioClipGenerator::Sequence("seq", {tone, noise});
    // A sequence puts its tones end to end. The noise keeps its default duration, which gives 9600
    // samples, or 0.2 s.
    EXPECT_EQ(sequence->samples(), 5760 + 9600);

    ToneParams empty;
    empty.duration = 0.f;
    EXPECT_EQ(AudioClipGenerator::Tone("empty", empty)->samples(), 0);
    EXPECT_TRUE(engine::Debug::Contains("duration must be above 0"));
    // Zero channels and a zero rate are both invalid. The clip is still created, falls back to one
    // channel, and reads past its three samples as silence.
    auto bad = AudioClip::Create("bad", {0.1f, 0.2f, 0.3f}, 0, 0);
    EXPECT_EQ(bad->channels(), 1);
    EXPECT_TRUE(engine::Debug::Contains("is not a valid format"));
    EXPECT_EQ(bad->Sample(5, 0), 0.f);
}

}  // namespace
