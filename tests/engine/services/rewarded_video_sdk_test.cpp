/*
 * Runs the desktop rewarded video SDK through its modes and compares the events it raises. The
 * fixture subscribes a recorder to the SDK's events, a test selects a mode and calls Start, and
 * later steps deliver what the calls queued. State queries such as IsShowing change at once,
 * whereas events wait for a step, so the two are checked separately. The mode has to be chosen
 * before the first Init, which is when it is read.
 */
#include "engine/services/rewarded_video_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"
#include "tests/engine/services/service_test_probe.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;
// Feeds both the settings and the expected timings, so changing it moves the two together.
constexpr float kVideoSeconds = 1.f;

class RewardedVideoSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceCallbacks::Clear();
        // Reset comes before the subscriptions below, so they are made on a freshly reset SDK.
        RewardedVideoSdk::Reset();
        h.LoadScene([] {});
        // Despite its name, this refers to a single event, the one for completed initialisation.
        auto& sdk = RewardedVideoSdk::onInitializationCompleted;
        sdk.Subscribe([this] { probe.Record("initialised"); });
        RewardedVideoSdk::onAdOpened.Subscribe([this] { probe.Record("opened"); });
        RewardedVideoSdk::onAdClosed.Subscribe([this] { probe.Record("closed"); });
        RewardedVideoSdk::onAdAvailable.Subscribe([this] { probe.Record("available"); });
        RewardedVideoSdk::onAdUnavailable.Subscribe([this] { probe.Record("unavailable"); });
        RewardedVideoSdk::onAdShowFailed.Subscribe(
            [this](const std::string& r) { probe.Record("show failed: " + r); });
        RewardedVideoSdk::onAdRewarded.Subscribe(
            [this](const std::string& p) { probe.Record("rewarded " + p); });
        RewardedVideoSdk::onAdClicked.Subscribe(
            [this](const std::string& p) { probe.Record("clicked " + p); });
        // The reason is dropped here, so the tests depend on the event and not on its wording.
        RewardedVideoSdk::onAdLoadFailed.Subscribe(
            [this](const std::string&) { probe.Record("load failed"); });
    }
    void TearDown() override {
        probe.ExpectAllInInputPhase();
        RewardedVideoSdk::Reset();
        ServiceCallbacks::Clear();
        ServiceSettings::SetCurrent({});
    }

    // The delay matters to the AfterDelay mode; the other tests leave it at its default.
    void UseMode(RewardedVideoMode mode, float delaySeconds = 2.f) {
        ServiceSettings s;
        s.rewardedVideoMode = mode;
        s.rewardedVideoDelaySeconds = delaySeconds;
        s.rewardedVideoSeconds = kVideoSeconds;
        ServiceSettings::SetCurrent(s);
    }
    // Inits and delivers the start-up events.
    void Start() {
        // A failing ASSERT returns from this helper only, and the calling test carries on after
        // it.
        ASSERT_TRUE(RewardedVideoSdk::Init("desk-test-1234"));
        EXPECT_TRUE(probe.calls.empty()) << "nothing is raised inside Init";
        EXPECT_FALSE(RewardedVideoSdk::IsRewardedVideoAvailable()) << "not before initialisation completed";
        h.Step(1);
    }

    test::Harness h;
    test::ServiceProbe probe;
};

TEST_F(RewardedVideoSdkTest, AlwaysModeShowsRewardsAndCloses) {
    UseMode(RewardedVideoMode::Always);
    Start();
    EXPECT_EQ(probe.Names(), (Names{"initialised", "available"}));
    ASSERT_TRUE(RewardedVideoSdk::IsRewardedVideoAvailable());
    probe.Clear();

    RewardedVideoSdk::ShowRewardedVideo("coins");
    EXPECT_TRUE(RewardedVideoSdk::IsShowing()) << "the window draws it from this frame";
    EXPECT_TRUE(RewardedVideoSdk::IsRewardedVideoAvailable()) << "always mode stays available";
    // The refused call must not disturb the running video: its failure is queued behind "opened",
    // and the reward at the end still names "coins".
    RewardedVideoSdk::ShowRewardedVideo("again");  // same frame, while one shows
    EXPECT_TRUE(probe.calls.empty()) << "nothing is raised inside Show";
    h.Step(1);
    EXPECT_EQ(probe.Names(), (Names{"opened", "show failed: a video is already showing"}));
    probe.Clear();

    float last = RewardedVideoSdk::remainingSeconds();
    EXPECT_GT(last, 0.f);
    // The time limit ends the loop if the video never closes.
    while (RewardedVideoSdk::IsShowing() && Time::unscaledTime < 10.f) {
        RewardedVideoSdk::ClickVideo();
        h.Step(1);
        EXPECT_LE(RewardedVideoSdk::remainingSeconds(), last);
        last = RewardedVideoSdk::remainingSeconds();
    }
    // Delivers events still queued when the loop saw the video end.
    h.Step(1);
    ASSERT_FALSE(probe.calls.empty());
    EXPECT_EQ(probe.calls.back().what, "closed");
    // The reward has to be raised before the close, so it is the last event but one.
    EXPECT_EQ(probe.calls[probe.calls.size() - 2].what, "rewarded coins");
    EXPECT_EQ(probe.calls.front().what, "clicked coins");
    // Accepts 1.0 s to about 1.067 s on the clock. The margin of a few frames covers steps outside
    // the video itself, such as the one in Start and the one after the loop.
    EXPECT_NEAR(Time::unscaledTime, kVideoSeconds + 2.f / 60.f, 2.f / 60.f) << "runs for its length";
    EXPECT_TRUE(RewardedVideoSdk::IsRewardedVideoAvailable());
}

TEST_F(RewardedVideoSdkTest, NeverModeHasNoVideoToShow) {
    UseMode(RewardedVideoMode::Never);
    Start();
    EXPECT_EQ(probe.Names(), (Names{"initialised", "unavailable", "load failed"}));
    probe.Clear();
    RewardedVideoSdk::ShowRewardedVideo("coins");
    EXPECT_FALSE(RewardedVideoSdk::IsShowing());
    // Waits well beyond the usual delay to show that this mode does not produce a video later.
    h.StepSeconds(5.f);
    EXPECT_EQ(probe.Names(), (Names{"show failed: no video is available"}));
    EXPECT_FALSE(RewardedVideoSdk::IsRewardedVideoAvailable());
}

TEST_F(RewardedVideoSdkTest, AfterDelayModeBecomesReadyAfterTheDelayAndAgainAfterEachVideo) {
    UseMode(RewardedVideoMode::AfterDelay, 2.f);
    Start();
    EXPECT_EQ(probe.Names(), (Names{"initialised", "unavailable"}));
    probe.Clear();
    Time::timeScale = 0.f;  // the delay counts real time
    h.StepSeconds(1.9f);
    EXPECT_FALSE(RewardedVideoSdk::IsRewardedVideoAvailable());
    // 1.9 s was still short of the 2 s delay; another 0.2 s brings the total to 2.1 s.
    h.StepSeconds(0.2f);
    EXPECT_TRUE(RewardedVideoSdk::IsRewardedVideoAvailable());
    EXPECT_EQ(probe.Names(), (Names{"available"}));
    probe.Clear();

    RewardedVideoSdk::ShowRewardedVideo("unlock_skin");
    EXPECT_FALSE(RewardedVideoSdk::IsRewardedVideoAvailable()) << "the ready video is used up";
    // Slightly longer than the video, so the reward and close events have been delivered too.
    h.StepSeconds(kVideoSeconds + 0.1f);
    EXPECT_EQ(probe.Names(), (Names{"opened", "unavailable", "rewarded unlock_skin", "closed"}));
    probe.Clear();
    // The video closed roughly 0.1 s before the previous wait ended, so about 1.9 s of the new
    // delay has passed here. The next 0.3 s takes it to around 2.2 s, past the 2 s mark.
    h.StepSeconds(1.8f);
    EXPECT_FALSE(RewardedVideoSdk::IsRewardedVideoAvailable())
        << "the delay starts again when a video closes";
    h.StepSeconds(0.3f);
    EXPECT_EQ(probe.Names(), (Names{"available"}));
}

TEST_F(RewardedVideoSdkTest, PauseHoldsTheVideoAndCloseEndsItWithoutReward) {
    UseMode(RewardedVideoMode::Always);
    Start();
    probe.Clear();
    RewardedVideoSdk::ShowRewardedVideo("revive");
    // Plays a few frames first, so the pause catches the video partway through.
    h.Step(10);
    RewardedVideoSdk::OnApplicationPause(true);
    const float held = RewardedVideoSdk::remainingSeconds();
    // Five seconds would outlast the one-second video several times over if the pause did not hold
    // it.
    h.StepSeconds(5.f);
    EXPECT_TRUE(RewardedVideoSdk::IsShowing());
    EXPECT_FLOAT_EQ(RewardedVideoSdk::remainingSeconds(), held);
    RewardedVideoSdk::OnApplicationPause(false);
    h.Step(1);
    EXPECT_LT(RewardedVideoSdk::remainingSeconds(), held);

    RewardedVideoSdk::CloseVideo();
    EXPECT_FALSE(RewardedVideoSdk::IsShowing());
    h.Step(1);
    // An early close raises no reward, which separates it from a video that ran to its end.
    EXPECT_EQ(probe.Names(), (Names{"opened", "closed"}));
}

TEST_F(RewardedVideoSdkTest, UnusableKeysAreRefusedAndNothingStarts) {
    UseMode(RewardedVideoMode::Always);
    // The list mixes blanks, template names in either case, a bracketed name and a run of one
    // letter.
    for (const char* key :
         {"", "   ", "YOUR_APP_KEY", "your_app_key", "changeme", "placeholder", "<app key>", "xxxxxxxx"}) {
        SCOPED_TRACE(std::string("key '") + key + "'");
        // Clears the log for each key; otherwise the message from an earlier key would satisfy the
        // check below.
        Debug::ClearLines();
        EXPECT_FALSE(RewardedVideoSdk::IsUsableAppKey(key));
        EXPECT_FALSE(RewardedVideoSdk::Init(key));
        EXPECT_TRUE(h.LogContains("RewardedVideoSdk: refused app key"));
    }
    // Gives queued events time to appear: a refused Init must raise none, not even late.
    h.Step(3);
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_FALSE(RewardedVideoSdk::isInitialized());
    RewardedVideoSdk::ShowRewardedVideo("coins");
    h.Step(1);
    EXPECT_EQ(probe.Names(), (Names{"show failed: the SDK is not initialised"}));
    EXPECT_TRUE(RewardedVideoSdk::IsUsableAppKey("desk-android-7f3a91c2"));
}

TEST_F(RewardedVideoSdkTest, RepeatedInitReportsCompletionAgain) {
    UseMode(RewardedVideoMode::Always);
    Start();
    probe.Clear();
    UseMode(RewardedVideoMode::Never);  // read only by the first Init
    ASSERT_TRUE(RewardedVideoSdk::Init("desk-test-1234"));
    h.Step(1);
    // The second Init announces completion but not availability, because the video state was
    // settled by the first. The video is still available, so the Always mode remains in force.
    EXPECT_EQ(probe.Names(), (Names{"initialised"}));
    EXPECT_TRUE(RewardedVideoSdk::IsRewardedVideoAvailable());
}

}  // namespace
