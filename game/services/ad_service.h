#pragma once
// The game's one door to advertising: asks the consent SDK for the consent state (and shows its form where
// required), starts the rewarded-video SDK without waiting for consent, and offers IsVideoAvailable and
// ShowVideoAd. A video's reward is paid as it starts: the callback runs with true inside ShowVideoAd, before
// the video is asked for. One video at a time: a request while one is on its way is ignored.
// Every SDK callback is tied to this object and lapses with it (a scene reload makes a new service).
#include <functional>
#include <string>

#include "engine/core/core.h"

namespace game {

class AdService : public engine::Behaviour {
    ENGINE_COMPONENT(AdService)
public:
    // The last service created.
    static inline engine::Ref<AdService> Instance;

    // The key given to the ad SDK, taken from AdAndroidAppKey at creation.
    std::string AdAppKey = "YOUR_APP_KEY";
    std::string AdAndroidAppKey = "YOUR_APP_KEY";  // the scene fills it from the settings
    std::string AdIosAppKey = "YOUR_APP_KEY";      // nothing reads it

    // The ad SDK's answer whether a rewarded video is ready to show.
    bool IsVideoAvailable() const;
    // With a video ready and none on its way: logs, calls isRewarded(true) here and now, then asks the SDK
    // to show the video. Otherwise nothing is called.
    void ShowVideoAd(const std::function<void(bool)>& isRewarded);
    // Nothing to do: the SDK loads its videos by itself.
    void LoadRewardedAd() {}
    // Logs that the tracking-authorisation dialog exists only on iOS.
    void RequestAuthorizationTracking();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // The consent request, the integration check and the SDK start, in this order.
    void OnStart() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnInitializationCompleted();
    void OnConsentInfoUpdated(const std::string* consentError);
    void SubscribeVideoEvents();
    void VideoEnded();

    uint64_t initSubscription_ = 0;  // the initialisation-completed handler while enabled
    bool videoEventsSubscribed_ = false;
    bool videoPending_ = false;  // a video was asked for and has not closed or failed yet
};

}  // namespace game
