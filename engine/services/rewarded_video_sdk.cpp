/*
 * Simulates a rewarded-video SDK as a small state machine held in gState. Init checks the key,
 * copies the settings and queues a completion that sets the first availability; ShowRewardedVideo
 * starts a countdown, Tick runs it down and FinishVideo ends it. Flags such as showing change at
 * once, while events go through Post and reach subscribers at a later delivery. Ticking comes
 * after delivery in the input phase, so what Tick posts waits for the next one.
 */
#include "engine/services/rewarded_video_sdk.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"

namespace engine {
namespace {

struct VideoState {
    bool initRequested = false;  // Init accepted; completion may still be queued
    bool initialized = false;    // completion delivered
    std::string appKey;
    RewardedVideoMode mode = RewardedVideoMode::Never;
    float delaySeconds = 0.f;
    float videoSeconds = 0.f;
    bool available = false;
    float untilAvailable = -1.f;  // after_delay countdown; below 0 = not counting
    bool showing = false;
    float remaining = 0.f;
    std::string placement;
    bool paused = false;
};

VideoState gState;
uint64_t gGeneration = 0;  // bumped by Reset so answers queued before it are dropped

// Stamps the callback with the generation current at posting. If it is posted at generation 3 and
// Reset moves the counter to 4 before delivery, the comparison fails and nothing runs. Answers
// sent straight to ServiceCallbacks::Post would lack this protection.
void Post(std::function<void()> fn) {
    ServiceCallbacks::Post([generation = gGeneration, fn = std::move(fn)] {
        if (generation == gGeneration) fn();
    });
}

// Keeps app keys out of the log: "ABCDEFGH" becomes "ABCD****", and a key of four characters or
// fewer is hidden whole, since its prefix would be the entire key.
std::string Masked(const std::string& key) {
    return key.size() <= 4 ? std::string("****") : key.substr(0, 4) + "****";
}

// Does nothing in the other two modes: with Always the video stays available, with Never none ever
// becomes so.
void StartDelay() {
    if (gState.mode == RewardedVideoMode::AfterDelay) gState.untilAvailable = gState.delaySeconds;
}

// Ends the showing video; the events follow in the next delivery.
void FinishVideo(bool rewarded) {
    // Cleared before the events are delivered, so a subscriber to onAdClosed can already start the
    // next video if one is available.
    gState.showing = false;
    gState.remaining = 0.f;
    StartDelay();
    // The placement is copied here because another show could overwrite gState.placement before
    // this callback runs.
    Post([rewarded, placement = gState.placement] {
        if (rewarded) RewardedVideoSdk::onAdRewarded.Invoke(placement);
        RewardedVideoSdk::onAdClosed.Invoke();
    });
}

void Tick() {
    // A pause stops only the two timers; callbacks already queued are still delivered.
    if (!gState.initRequested || gState.paused) return;
    const float dt = Time::unscaledDeltaTime;
    if (gState.showing) {
        gState.remaining -= dt;
        if (gState.remaining <= 0.f) FinishVideo(true);
        return;
    }
    // Zero counts as running, so a delay of 0 s still makes a video available on the next tick.
    // Waiting for initialized keeps the countdown behind the completion event.
    if (gState.untilAvailable >= 0.f && gState.initialized) {
        // With a 5 s delay and frames of 0.5 s, the tenth tick reaches 0, stops the countdown and
        // queues the event.
        gState.untilAvailable -= dt;
        if (gState.untilAvailable <= 0.f) {
            gState.untilAvailable = -1.f;
            Post([] {
                // Set inside the callback so that IsRewardedVideoAvailable turns true together
                // with the event rather than a frame ahead of it.
                gState.available = true;
                RewardedVideoSdk::onAdAvailable.Invoke();
            });
        }
    }
}

void EnsureTicking() {
    // The flag outlives Reset, so the ticker is registered once per process and simply idles until
    // the next accepted Init.
    static bool added = false;
    if (added) return;
    added = true;
    ServiceCallbacks::AddTicker("rewarded-video", [] { Tick(); });
}

void PostShowFailed(std::string reason) {
    Debug::LogWarningf("RewardedVideoSdk: cannot show a video: {}", reason);
    Post([reason = std::move(reason)] { RewardedVideoSdk::onAdShowFailed.Invoke(reason); });
}

}  // namespace

void RewardedVideoSdk::ValidateIntegration() {
    Debug::Log("RewardedVideoSdk: integration check passed (desktop stand-in)");
}

bool RewardedVideoSdk::IsUsableAppKey(std::string_view key) {
    std::string upper;
    // Blanks are dropped and letters raised first, so " change me " is compared as "CHANGEME".
    for (char c : key)
        if (!std::isspace(static_cast<unsigned char>(c)))
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.empty()) return false;
    static constexpr std::string_view kPlaceholders[] = {
        "YOUR_APP_KEY", "YOURAPPKEY", "YOUR-APP-KEY", "APP_KEY", "APPKEY", "CHANGEME", "CHANGE_ME",
        "PLACEHOLDER",  "TODO",       "NONE",         "NULL",    "KEY",    "DUMMY",    "TBD"};
    if (std::find(std::begin(kPlaceholders), std::end(kPlaceholders), upper) != std::end(kPlaceholders))
        return false;
    if (upper.find("YOUR_") != std::string::npos || upper.find('<') != std::string::npos) return false;
    // Catches filler made only of these three characters, mixed or not, such as "xxxx" or "0000".
    if (std::all_of(upper.begin(), upper.end(), [](char c) { return c == 'X' || c == '*' || c == '0'; }))
        return false;
    return true;
}

bool RewardedVideoSdk::Init(const std::string& appKey) {
    if (!IsUsableAppKey(appKey)) {
        Debug::LogErrorf(
            "RewardedVideoSdk: refused app key '{}': empty or a placeholder. Set ads_android_app_key in "
            "content/data/settings.json or ROBOT_ARENA_ADS_ANDROID_APP_KEY; no video will be available",
            appKey);
        return false;
    }
    EnsureTicking();
    // Tests the request, not the completion, so a second Init made before the first is delivered
    // does not start again. Its extra completion event is queued behind the first.
    if (gState.initRequested) {
        if (appKey != gState.appKey)
            Debug::LogWarningf("RewardedVideoSdk: already started with key '{}'; key '{}' ignored",
                               Masked(gState.appKey), Masked(appKey));
        Post([] { onInitializationCompleted.Invoke(); });
        return true;
    }
    const ServiceSettings& settings = ServiceSettings::Current();
    gState.initRequested = true;
    gState.appKey = appKey;
    gState.mode = settings.rewardedVideoMode;
    // The settings are copied, so a later ServiceSettings::SetCurrent does not affect an SDK that
    // has started. Negative durations become 0.
    gState.delaySeconds = std::max(0.f, settings.rewardedVideoDelaySeconds);
    gState.videoSeconds = std::max(0.f, settings.rewardedVideoSeconds);
    Debug::Logf("RewardedVideoSdk: starting with app key '{}' (desktop stand-in, videos '{}')",
                Masked(appKey), ServiceSettings::Name(gState.mode));
    Post([] {
        // Set before the event is raised, so a subscriber can rely on isInitialized; availability
        // follows only after that event.
        gState.initialized = true;
        onInitializationCompleted.Invoke();
        switch (gState.mode) {
            case RewardedVideoMode::Always:
                gState.available = true;
                onAdAvailable.Invoke();
                break;
            case RewardedVideoMode::Never:
                gState.available = false;
                onAdUnavailable.Invoke();
                onAdLoadFailed.Invoke("no video to load: rewarded_video_mode is 'never'");
                break;
            case RewardedVideoMode::AfterDelay:
                gState.available = false;
                StartDelay();
                onAdUnavailable.Invoke();
                break;
        }
    });
    return true;
}

bool RewardedVideoSdk::IsRewardedVideoAvailable() {
    return gState.initialized && gState.available;
}

void RewardedVideoSdk::ShowRewardedVideo(const std::string& placementName) {
    // The three refusals are tested from the most basic cause up, so the reported reason is the
    // first thing the caller must resolve.
    if (!gState.initialized) return PostShowFailed("the SDK is not initialised");
    if (gState.showing) return PostShowFailed("a video is already showing");
    if (!gState.available) return PostShowFailed("no video is available");
    Debug::Logf("RewardedVideoSdk: showing a {} s video for placement '{}'", gState.videoSeconds,
                placementName);
    gState.showing = true;
    gState.remaining = gState.videoSeconds;
    gState.placement = placementName;
    const bool usedUp = gState.mode == RewardedVideoMode::AfterDelay;
    // In after_delay mode a video is consumed when it starts, and FinishVideo begins the wait for
    // the next. In always mode the flag stays set, so videos can follow one another directly.
    if (usedUp) gState.available = false;
    Post([usedUp] {
        onAdOpened.Invoke();
        if (usedUp) onAdUnavailable.Invoke();
    });
}

void RewardedVideoSdk::OnApplicationPause(bool paused) {
    gState.paused = paused;
    Debug::Logf("RewardedVideoSdk: application {}", paused ? "paused" : "resumed");
}

bool RewardedVideoSdk::IsShowing() {
    return gState.showing;
}

float RewardedVideoSdk::remainingSeconds() {
    return gState.showing ? std::max(0.f, gState.remaining) : 0.f;
}

const std::string& RewardedVideoSdk::showingPlacement() {
    // Still holds the last placement after the video ends; IsShowing tells whether it is current.
    return gState.placement;
}

void RewardedVideoSdk::ClickVideo() {
    if (!gState.showing) return;
    Post([placement = gState.placement] { onAdClicked.Invoke(placement); });
}

void RewardedVideoSdk::CloseVideo() {
    if (!gState.showing) return;
    Debug::Log("RewardedVideoSdk: video closed before its end; no reward");
    FinishVideo(false);
}

bool RewardedVideoSdk::isInitialized() {
    return gState.initialized;
}

void RewardedVideoSdk::Reset() {
    // The state is replaced before the generation changes, and both happen before the subscribers
    // go, so neither old timers nor old callbacks reach subscribers added afterwards.
    gState = VideoState{};
    ++gGeneration;
    onInitializationCompleted.Clear();
    onAdOpened.Clear();
    onAdClosed.Clear();
    onAdAvailable.Clear();
    onAdUnavailable.Clear();
    onAdShowFailed.Clear();
    onAdRewarded.Clear();
    onAdClicked.Clear();
    onAdLoadFailed.Clear();
}

}  // namespace engine
