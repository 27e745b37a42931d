#pragma once
// Settings of the platform-service stand-ins: ad app keys, how the desktop rewarded video and consent
// behave, the social page address and the analytics switch. Read from a JSON file (normally
// content/data/settings.json); each field can be overridden by the environment variable ROBOT_ARENA_<FIELD>
// in capitals, e.g. ROBOT_ARENA_ADS_ANDROID_APP_KEY. Keys and addresses never live in code.
//
// Fields: ads_android_app_key, ads_ios_app_key (strings); rewarded_video_mode ("always", "never",
// "after_delay"); rewarded_video_delay_seconds (>= 0: after_delay waits this long after start-up and after
// each video); rewarded_video_seconds (> 0: length of the desktop video); consent_mode ("not_required",
// "required", "error": the consent update fails, "form_error": the update succeeds and the form fails);
// social_page_url (http or https); analytics_enabled (bool); reachability_url (http or https, read by the
// internet reachability test). Fields starting with "_" are comments.
// Every bad value is logged with the file and field and replaced by the default below.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class RewardedVideoMode { Always, Never, AfterDelay };
enum class ConsentMode { NotRequired, Required, Error, FormError };

struct ServiceSettings {
    std::string adsAndroidAppKey;  // empty: the ad SDK refuses to start
    std::string adsIosAppKey;
    RewardedVideoMode rewardedVideoMode = RewardedVideoMode::Never;
    float rewardedVideoDelaySeconds = 5.f;  // after_delay only
    float rewardedVideoSeconds = 5.f;       // desktop video length, unscaled seconds
    ConsentMode consentMode = ConsentMode::NotRequired;
    std::string socialPageUrl;  // empty: nothing to open
    bool analyticsEnabled = true;
    std::string reachabilityUrl;  // empty: the reachability test reports no internet

    // Reads `file`, then applies the environment. A missing or malformed file is logged and gives the
    // defaults (video never, consent not required), still overridable by the environment.
    static ServiceSettings Load(const std::filesystem::path& file);
    // Parses JSON text; `source` names it in messages. No environment.
    static ServiceSettings Parse(std::string_view json, std::string_view source);
    // Overrides fields from ROBOT_ARENA_* variables (bad values logged and ignored).
    void ApplyEnvironment();

    // The settings the stand-ins read (defaults until SetCurrent).
    static const ServiceSettings& Current();
    static void SetCurrent(const ServiceSettings& settings);

    static std::string_view Name(RewardedVideoMode mode);
    static std::string_view Name(ConsentMode mode);
};

}  // namespace engine
