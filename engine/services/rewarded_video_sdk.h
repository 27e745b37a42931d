#pragma once
// Desktop stand-in of the rewarded-video ad SDK. Whether a video is ready follows the settings'
// rewarded_video_mode; a shown "video" runs for rewarded_video_seconds of unscaled time (the window draws a
// countdown over the game from IsShowing/remainingSeconds; headless runs draw nothing), then rewards and
// closes. Every event is raised on the main thread in the engine's input phase, never inside the call
// that caused it.
//
// Event order: Init -> initialisation completed, then ad available (always) or ad unavailable (never: also
// ad load failed; after_delay: ad available once the delay has passed). Show -> ad opened (after_delay:
// then ad unavailable), and once the video has run, ad rewarded then ad closed. A show that cannot happen
// raises ad show failed with the reason. CloseVideo ends it early: ad closed without ad rewarded.
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

class RewardedVideoSdk {
public:
    // --- events (subscribe before Init; Reset clears them) ---
    static inline Event<> onInitializationCompleted;
    static inline Event<> onAdOpened;
    static inline Event<> onAdClosed;
    static inline Event<> onAdAvailable;
    static inline Event<> onAdUnavailable;
    static inline Event<std::string> onAdShowFailed;  // the reason
    static inline Event<std::string> onAdRewarded;    // the placement name
    static inline Event<std::string> onAdClicked;     // the placement name
    static inline Event<std::string> onAdLoadFailed;  // the reason

    // Diagnostic integration check: logs one line, changes nothing.
    static void ValidateIntegration();
    // Starts the SDK with `appKey`, reading the mode from ServiceSettings::Current(). An empty or
    // placeholder key is refused (logged error, false, nothing raised). A repeated Init raises the
    // completion again and keeps the first key and mode.
    static bool Init(const std::string& appKey);
    // Whether a rewarded video is ready to show now.
    static bool IsRewardedVideoAvailable();
    // Shows the rewarded video for `placementName` (events above).
    static void ShowRewardedVideo(const std::string& placementName = "DefaultRewardedVideo");
    // The application was paused (true) or resumed: the video and the availability delay hold while paused.
    static void OnApplicationPause(bool paused);

    // --- the desktop video, for the window's overlay and the player's clicks ---
    static bool IsShowing();
    static float remainingSeconds();
    static const std::string& showingPlacement();
    // The player clicked the video: raises ad clicked.
    static void ClickVideo();
    // The player closed the video before its end: ad closed, no reward.
    static void CloseVideo();

    static bool isInitialized();
    // False for an empty key, only blanks, or a placeholder such as "YOUR_APP_KEY", "changeme",
    // "placeholder", "<app key>", "xxxx".
    static bool IsUsableAppKey(std::string_view key);
    // Forgets all state, queued events and subscribers (tests).
    static void Reset();
};

}  // namespace engine
