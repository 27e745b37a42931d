#include "content/settings_table.h"

#include <initializer_list>

namespace content {
namespace {

constexpr float kMaxSeconds = 1e6f;

// The mode whose name is `text`, using the names the settings print; fails naming the choices.
template <typename Mode>
Mode ReadMode(StrictObject& o, const char* key, std::initializer_list<Mode> modes, Mode fallback,
              DataErrors& errors) {
    if (!o.Has(key)) return fallback;
    const std::string text = o.String(key);
    if (errors.failed()) return fallback;
    std::string names;
    for (Mode mode : modes) {
        const std::string name(engine::ServiceSettings::Name(mode));
        if (text == name) return mode;
        names += (names.empty() ? "" : ", ") + Quoted(name);
    }
    errors.Fail(o.FieldPath(key), "must be one of " + names + " (is " + Quoted(text) + ")");
    return fallback;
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
    if (!errors.failed() && s.rewardedVideoSeconds <= 0)
        errors.Fail(o.FieldPath("rewarded_video_seconds"), "must be above 0 (is 0)");
    s.consentMode = ReadMode(
        o, "consent_mode",
        {ConsentMode::NotRequired, ConsentMode::Required, ConsentMode::Error, ConsentMode::FormError},
        s.consentMode, errors);
    s.socialPageUrl = o.String("social_page_url", false, s.socialPageUrl);
    if (!errors.failed() && !s.socialPageUrl.empty() && s.socialPageUrl.rfind("http://", 0) != 0 &&
        s.socialPageUrl.rfind("https://", 0) != 0)
        errors.Fail(o.FieldPath("social_page_url"),
                    "must be an http or https address (is " + Quoted(s.socialPageUrl) + ")");
    s.analyticsEnabled = o.Bool("analytics_enabled", false, s.analyticsEnabled);
    o.Finish();
    if (errors.failed()) return std::nullopt;
    return s;
}

}  // namespace content
