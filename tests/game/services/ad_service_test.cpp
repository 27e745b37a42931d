#include "game/services/ad_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/consent_sdk.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"
#include "tests/support/harness.h"

using engine::ConsentMode;
using engine::ConsentSdk;
using engine::LogLevel;
using engine::RewardedVideoMode;
using engine::RewardedVideoSdk;
using engine::ServiceSettings;
using game::AdService;

namespace {

constexpr float kVideoSeconds = 0.5f;

int LinesWith(std::string_view fragment, LogLevel level) {
    const auto& lines = engine::Debug::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
}

class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ResetServices(); }
    void TearDown() override {
        ResetServices();
        ServiceSettings::SetCurrent({});
    }
    static void ResetServices() {
        engine::ServiceCallbacks::Clear();
        RewardedVideoSdk::Reset();
        ConsentSdk::Reset();
    }

    // A scene with the service alone, its key and the stand-ins' modes as given; steps to its start-up.
    void Launch(RewardedVideoMode video, ConsentMode consent = ConsentMode::NotRequired, int frames = 2) {
        ServiceSettings s;
        s.rewardedVideoMode = video;
        s.rewardedVideoSeconds = kVideoSeconds;
        s.consentMode = consent;
        ServiceSettings::SetCurrent(s);
        h.LoadScene([] {
            auto* ads = engine::GameObject::Create("AdService")->AddComponent<AdService>();
            ads->AdAndroidAppKey = "desk-test-5150";
        });
        h.Step(frames);  // the SDK's start and the consent answer arrive in the input phase
    }

    test::Harness h;
};

// Every consent outcome is logged as the service says, and the ad SDK starts whatever consent answers.
TEST_F(AdServiceTest, ConsentBranchesAndTheAdStartThatDoesNotWaitForThem) {
    struct Case {
        ConsentMode mode;
        bool formShows;
        const char* error;  // the one error line expected, or null
    };
    const Case cases[] = {
        {ConsentMode::NotRequired, false, nullptr},
        {ConsentMode::Required, true, nullptr},
        {ConsentMode::Error, false, "Ads: consent update: "},
        {ConsentMode::FormError, false, "Ads: consent form: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ServiceSettings::Name(c.mode)));
        ResetServices();
        engine::Debug::ClearLines();
        Launch(RewardedVideoMode::Always, c.mode);
        h.Step(2);
        EXPECT_TRUE(RewardedVideoSdk::isInitialized());
        EXPECT_EQ(AdService::Instance->AdAppKey, "desk-test-5150");
        EXPECT_EQ(ConsentSdk::IsFormShowing(), c.formShows);
        const int errors = LinesWith("Ads:", LogLevel::Error);
        if (c.error) {
            EXPECT_EQ(errors, 1);
            EXPECT_EQ(LinesWith(c.error, LogLevel::Error), 1);
        } else {
            EXPECT_EQ(errors, 0);
        }
        if (c.formShows) {
            h.StepSeconds(ConsentSdk::kFormSeconds + 0.2f);
            EXPECT_FALSE(ConsentSdk::IsFormShowing());
            EXPECT_EQ(ConsentSdk::consentStatus(), engine::ConsentStatus::Obtained);
            EXPECT_EQ(LinesWith("Ads:", LogLevel::Error), 0);
        }
    }
}

// The reward is paid inside the request, before the video is asked for; two taps in one frame pay once;
// once the video has closed the next request pays again. The video's events are logged by name.
TEST_F(AdServiceTest, AVideoPaysOnceAtItsRequest) {
    Launch(RewardedVideoMode::Always);
    ASSERT_TRUE(AdService::Instance->IsVideoAvailable());
    std::vector<bool> paid;
    bool showingWhenPaid = true;
    auto pay = [&](bool rewarded) {
        paid.push_back(rewarded);
        showingWhenPaid = RewardedVideoSdk::IsShowing();
    };
    AdService::Instance->ShowVideoAd(pay);
    EXPECT_EQ(paid, std::vector<bool>{true}) << "paid inside the call";
    EXPECT_FALSE(showingWhenPaid) << "before the video is shown";
    EXPECT_TRUE(RewardedVideoSdk::IsShowing());
    EXPECT_TRUE(h.LogContains("Ads: ShowVideoAd"));
    AdService::Instance->ShowVideoAd(pay);  // the second tap of the same frame
    EXPECT_EQ(paid.size(), 1u);

    h.StepSeconds(kVideoSeconds + 0.2f);
    ASSERT_FALSE(RewardedVideoSdk::IsShowing());
    for (const char* line : {"Ads: RewardedVideoOnAdOpenedEvent", "Ads: RewardedVideoOnAdRewardedEvent",
                             "Ads: RewardedVideoOnAdClosedEvent"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(LinesWith(line, LogLevel::Info), 1);
    }
    AdService::Instance->ShowVideoAd(pay);
    EXPECT_EQ(paid.size(), 2u) << "a new video after the first has closed";

    // A show the SDK refuses is heard too.
    RewardedVideoSdk::ShowRewardedVideo();
    h.Step(1);
    EXPECT_EQ(LinesWith("Ads: RewardedVideoOnAdShowFailedEvent", LogLevel::Info), 1);
}

TEST_F(AdServiceTest, NoVideoReadyCallsNothingAndShowsNothing) {
    Launch(RewardedVideoMode::Never);
    bool called = false;
    AdService::Instance->ShowVideoAd([&](bool) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(RewardedVideoSdk::IsShowing());
    EXPECT_FALSE(h.LogContains("Ads: ShowVideoAd"));
}

// After a reload only the new service hears the SDKs: the old one's consent answer and video handlers end
// with it, and starting the SDK a second time adds no second set of handlers.
TEST_F(AdServiceTest, AReloadedSceneHearsEachAnswerOnce) {
    Launch(RewardedVideoMode::Always, ConsentMode::Error, 0);
    engine::Ref<AdService> first = AdService::Instance;
    // Reloaded before the first service's consent answer arrives: that answer finds it gone.
    engine::SceneManager::LoadNow(0);
    ASSERT_FALSE(first);
    ASSERT_TRUE(AdService::Instance);
    h.Step(3);
    EXPECT_EQ(LinesWith("Ads: consent update: ", LogLevel::Error), 1);

    int paid = 0;
    AdService::Instance->ShowVideoAd([&](bool) { ++paid; });
    h.StepSeconds(kVideoSeconds + 0.2f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(LinesWith("Ads: RewardedVideoOnAdOpenedEvent", LogLevel::Info), 1);
    EXPECT_EQ(LinesWith("Ads: RewardedVideoOnAdClosedEvent", LogLevel::Info), 1);
}

// A reload while the consent form is up leaves that form to answer: no second form, no error.
TEST_F(AdServiceTest, AReloadDuringTheConsentFormAsksNothingAgain) {
    Launch(RewardedVideoMode::Always, ConsentMode::Required);
    ASSERT_TRUE(ConsentSdk::IsFormShowing());
    engine::SceneManager::LoadScene(0);
    h.Step(3);
    EXPECT_TRUE(ConsentSdk::IsFormShowing());
    h.StepSeconds(ConsentSdk::kFormSeconds + 0.2f);
    EXPECT_FALSE(ConsentSdk::IsFormShowing());
    EXPECT_EQ(ConsentSdk::consentStatus(), engine::ConsentStatus::Obtained);
    EXPECT_EQ(LinesWith("Ads:", LogLevel::Error), 0);
    EXPECT_TRUE(AdService::Instance->IsVideoAvailable());
}

TEST_F(AdServiceTest, DisablingAndEnablingKeepsOneStartSubscription) {
    Launch(RewardedVideoMode::Always);
    AdService& ads = *AdService::Instance;
    EXPECT_EQ(RewardedVideoSdk::onInitializationCompleted.count(), 1u);
    ads.SetEnabled(false);
    EXPECT_EQ(RewardedVideoSdk::onInitializationCompleted.count(), 0u);
    ads.SetEnabled(true);
    ads.SetEnabled(true);
    EXPECT_EQ(RewardedVideoSdk::onInitializationCompleted.count(), 1u);
}

TEST_F(AdServiceTest, PauseReachesTheVideo) {
    Launch(RewardedVideoMode::Always);
    AdService::Instance->ShowVideoAd([](bool) {});
    engine::Application::NotifyPause(true);
    h.StepSeconds(kVideoSeconds + 0.3f);
    EXPECT_TRUE(RewardedVideoSdk::IsShowing()) << "the video holds while the application is paused";
    engine::Application::NotifyPause(false);
    h.StepSeconds(kVideoSeconds + 0.3f);
    EXPECT_FALSE(RewardedVideoSdk::IsShowing());
}

}  // namespace
