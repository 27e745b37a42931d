#include "game/services/ad_service.h"

#include <optional>

#include "engine/services/consent_sdk.h"
#include "engine/services/rewarded_video_sdk.h"

namespace game {
namespace {

using engine::ConsentError;
using engine::ConsentSdk;
using engine::RewardedVideoSdk;

// How the log names the type of a video callback.
constexpr const char* kCallbackTypeName = "std::function<void(bool)>";

}  // namespace

void AdService::OnCreate() {
    Instance = this;
    AdAppKey = AdAndroidAppKey;
    // The end of a requested video, heard from creation on (not only once the SDK's start completed).
    RewardedVideoSdk::onAdClosed.Subscribe(this, [this] { VideoEnded(); });
    RewardedVideoSdk::onAdShowFailed.Subscribe(this, [this](const std::string&) { VideoEnded(); });
}

void AdService::OnEnable() {
    if (initSubscription_) return;
    initSubscription_ =
        RewardedVideoSdk::onInitializationCompleted.Subscribe(this, [this] { OnInitializationCompleted(); });
}

void AdService::OnDisable() {
    if (!initSubscription_) return;
    RewardedVideoSdk::onInitializationCompleted.Unsubscribe(initSubscription_);
    initSubscription_ = 0;
}

void AdService::OnStart() {
    engine::Ref<AdService> self(this);
    if (ConsentSdk::IsFormShowing()) {
        // An earlier scene's start-up put the form up; it answers that request, not a second one.
        engine::Debug::Log("Ads: the consent form is already showing; consent is not asked again");
    } else {
        ConsentSdk::RequestConsentInfoUpdate({}, [self](std::optional<ConsentError> error) {
            if (!self) return;  // the scene was reloaded meanwhile
            self->OnConsentInfoUpdated(error ? &error->message : nullptr);
        });
    }
    RewardedVideoSdk::ValidateIntegration();
    RewardedVideoSdk::Init(AdAppKey);
}

void AdService::OnConsentInfoUpdated(const std::string* consentError) {
    if (consentError) {
        engine::Debug::LogErrorf("Ads: consent update: {}", *consentError);
        return;
    }
    engine::Ref<AdService> self(this);
    ConsentSdk::LoadAndShowConsentFormIfRequired([self](std::optional<ConsentError> formError) {
        if (!self || !formError) return;
        engine::Debug::LogErrorf("Ads: consent form: {}", formError->message);
    });
}

void AdService::OnInitializationCompleted() {
    SubscribeVideoEvents();
}

void AdService::SubscribeVideoEvents() {
    // The SDK repeats its completion for every start; the handlers are added once per service.
    if (videoEventsSubscribed_) return;
    videoEventsSubscribed_ = true;
    RewardedVideoSdk::onAdOpened.Subscribe(this,
                                           [] { engine::Debug::Log("Ads: RewardedVideoOnAdOpenedEvent"); });
    RewardedVideoSdk::onAdClosed.Subscribe(this,
                                           [] { engine::Debug::Log("Ads: RewardedVideoOnAdClosedEvent"); });
    RewardedVideoSdk::onAdAvailable.Subscribe(this, [] {});
    RewardedVideoSdk::onAdUnavailable.Subscribe(this, [] {});
    RewardedVideoSdk::onAdShowFailed.Subscribe(
        this, [](const std::string&) { engine::Debug::Log("Ads: RewardedVideoOnAdShowFailedEvent"); });
    RewardedVideoSdk::onAdRewarded.Subscribe(
        this, [](const std::string&) { engine::Debug::Log("Ads: RewardedVideoOnAdRewardedEvent"); });
    RewardedVideoSdk::onAdClicked.Subscribe(this, [](const std::string&) {});
    RewardedVideoSdk::onAdLoadFailed.Subscribe(this, [](const std::string&) {});
}

void AdService::VideoEnded() {
    videoPending_ = false;
}

bool AdService::IsVideoAvailable() const {
    return RewardedVideoSdk::IsRewardedVideoAvailable();
}

void AdService::ShowVideoAd(const std::function<void(bool)>& isRewarded) {
    if (!IsVideoAvailable()) return;
    // A second tap before the first video has ended would pay a second reward for one video.
    if (videoPending_ || RewardedVideoSdk::IsShowing()) {
        engine::Debug::Log("Ads: a video is already on its way; this request is ignored");
        return;
    }
    engine::Debug::Logf("Ads: ShowVideoAd {}", kCallbackTypeName);
    videoPending_ = true;
    if (isRewarded) isRewarded(true);
    RewardedVideoSdk::ShowRewardedVideo();
}

void AdService::RequestAuthorizationTracking() {
    engine::Debug::LogWarning("Ads: the tracking-authorisation dialog exists only on iOS; nothing asked");
}

void AdService::OnApplicationPause(bool paused) {
    RewardedVideoSdk::OnApplicationPause(paused);
}

}  // namespace game
