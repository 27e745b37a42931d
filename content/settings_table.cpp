/*
 * Turns the settings text into engine::ServiceSettings, or into nullopt with the fault in errors.
 * Parsing starts from a default-built struct, and each read passes the field's current value as
 * its fallback, so a missing key leaves the default in place. The two helpers add checks for mode
 * names and web addresses. All reads share one DataErrors, which is examined at the end, so a
 * partly filled struct is never returned.
 */
#include "content/settings_table.h"

#include <initializer_list>

namespace content {
namespace {

constexpr float kMaxSeconds = 1e6f;

// The mode whose name is `text`, using the names the settings print; fails naming the choices.
template <typename Mode>
Mode ReadMode(StrictObject& o, const char* key, std::initializer_list<Mode> modes, Mode fallback,
              DataErrors& errors) {
    // A missing key is no fault; only a key that is present has to match a mode.
    if (!o.Has(key)) return fallback;
    const std::string text = o.String(key);
    // The errors are shared, so this also stops after a fault in an earlier field and no second
    // message is built on top of it.
    if (errors.failed()) return fallback;
    std::string names;
    for (Mode mode : modes) {
        const std::string name(engine::ServiceSettings::Name(mode));
        if (text == name) return mode;
        // Collects the names that did not match, so after a full pass without a match the message
        // lists every choice.
        names += (names.empty() ? "" : ", ") + Quoted(name);
    }
    errors.Fail(o.FieldPath(key), "must be one of " + names + " (is " + Quoted(text) + ")");
    return fallback;
}

// An empty or http(s) address; anything else fails, so no other scheme reaches a web client.
std::string ReadWebAddress(StrictObject& o, const char* key, const std::string& fallback,
                           DataErrors& errors) {
    std::string url = o.String(key, false, fallback);
    if (!errors.failed() && !url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        errors.Fail(o.FieldPath(key), "must be an http or https address (is " + Quoted(url) + ")");
    return url;
}

}  // namespace

std::optional<engine::ServiceSettings> ParseSettingsTable(const std::string& text, DataErrors& errors) {
    using engine::ConsentMode;
    using engine::RewardedVideoMode;
    auto json = ParseJson(text, errors);
    if (!json) return std::nullopt;
    engine::ServiceSettings s;
    StrictObject o(*json, "", errors);
    if (!o.ok()) return std::nullopt;
    o.SkipComments();
    s.adsAndroidAppKey = o.String("ads_android_app_key", false, s.adsAndroidAppKey);
    s.adsIosAppKey = o.String("ads_ios_app_key", false, s.adsIosAppKey);
    s.rewardedVideoMode =
        ReadMode(o, "rewarded_video_mode",
                 {RewardedVideoMode::Always, RewardedVideoMode::Never, RewardedVideoMode::AfterDelay},
                 s.rewardedVideoMode, errors);
    s.rewardedVideoDelaySeconds =
        o.Float("rewarded_video_delay_seconds", 0, kMaxSeconds, false, s.rewardedVideoDelaySeconds);
    s.rewardedVideoSeconds = o.Float("rewarded_video_seconds", 0, kMaxSeconds, false, s.rewardedVideoSeconds);
    // The range above starts at 0, so a zero length gets this check of its own; the delay may be
    // 0.
    if (!errors.failed() && s.rewardedVideoSeconds <= 0)
        errors.Fail(o.FieldPath("rewarded_video_seconds"), "must be above 0 (is 0)");
    s.consentMode = ReadMode(
        o, "consent_mode",
        {ConsentMode::NotRequired, ConsentMode::Required, ConsentMode::Error, ConsentMode::FormError},
        s.consentMode, errors);
    s.socialPageUrl = ReadWebAddress(o, "social_page_url", s.socialPageUrl, errors);
    s.reachabilityUrl = ReadWebAddress(o, "reachability_url", s.reachabilityUrl, errors);
    s.analyticsEnabled = o.Bool("analytics_enabled", false, s.analyticsEnabled);
    o.Finish();
    if (errors.failed()) return std::nullopt;
    return s;
}

}  // namespace content
