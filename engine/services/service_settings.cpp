/*
 * Builds the service settings from JSON text and then from environment variables, starting from
 * the struct's defaults. Load reads the file and hands it to Parse, then ApplyEnvironment walks
 * the same field list. Both routes meet in ApplyText and ApplyNumber, so text and number fields
 * get the same validation whatever their origin. Problems are logged, not thrown, and one bad
 * field does not stop the others. The result takes effect for readers of Current only once
 * SetCurrent stores it.
 */
#include "engine/services/service_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "engine/core/debug.h"
#include "engine/services/rewarded_video_sdk.h"

namespace engine {
namespace {

using nlohmann::json;

// Parse accepts only these names and ApplyEnvironment loops over them. A new field also needs a
// place in IsStringField or IsNumberField and in the matching Apply function, or its own branch in
// both readers; listed here alone, it would be accepted without effect.
constexpr std::string_view kFields[] = {
    "ads_android_app_key",    "ads_ios_app_key", "rewarded_video_mode", "rewarded_video_delay_seconds",
    "rewarded_video_seconds", "consent_mode",    "social_page_url",     "analytics_enabled",
    "reachability_url",
};

// Matching is exact and case-sensitive: "always" is accepted, "Always" is not. The spellings must
// stay in step with Name, which turns the modes back into text.
std::optional<RewardedVideoMode> ParseVideoMode(std::string_view text) {
    if (text == "always") return RewardedVideoMode::Always;
    if (text == "never") return RewardedVideoMode::Never;
    if (text == "after_delay") return RewardedVideoMode::AfterDelay;
    return std::nullopt;
}

std::optional<ConsentMode> ParseConsentMode(std::string_view text) {
    if (text == "not_required") return ConsentMode::NotRequired;
    if (text == "required") return ConsentMode::Required;
    if (text == "error") return ConsentMode::Error;
    if (text == "form_error") return ConsentMode::FormError;
    return std::nullopt;
}

bool IsWebAddress(std::string_view url) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The scheme must be in lower case, and nothing after it is checked.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Applies one field's text value (from the environment or a JSON string) with validation. `where` names
// the origin in messages, e.g. "settings.json: field 'consent_mode'".
void ApplyText(ServiceSettings& s, std::string_view field, const std::string& value,
               const std::string& where) {
    if (field == "ads_android_app_key" || field == "ads_ios_app_key") {
        // This only warns: the value is stored below as it stands, and RewardedVideoSdk::Init
        // applies the same test again when the SDK is started.
        if (!RewardedVideoSdk::IsUsableAppKey(value))
            Debug::LogWarningf("{}: '{}' is empty or a placeholder; the ad SDK will refuse it", where, value);
        (field == "ads_android_app_key" ? s.adsAndroidAppKey : s.adsIosAppKey) = value;
    } else if (field == "rewarded_video_mode") {
        if (auto mode = ParseVideoMode(value)) {
            s.rewardedVideoMode = *mode;
        } else {
            // Overwrites whatever was set before, so an unknown mode in the environment also
            // replaces a valid one from the file.
            s.rewardedVideoMode = RewardedVideoMode::Never;
            Debug::LogErrorf("{}: unknown mode '{}' (always, never or after_delay); using 'never'", where,
                             value);
        }
    } else if (field == "consent_mode") {
        if (auto mode = ParseConsentMode(value)) {
            s.consentMode = *mode;
        } else {
            s.consentMode = ConsentMode::NotRequired;
            Debug::LogErrorf(
                "{}: unknown mode '{}' (not_required, required, error or form_error); using "
                "'not_required'",
                where, value);
        }
    } else if (field == "social_page_url") {
        // Empty is a valid way to say there is no address, so it is stored without an error.
        if (value.empty() || IsWebAddress(value)) {
            s.socialPageUrl = value;
        } else {
            s.socialPageUrl.clear();
            Debug::LogErrorf("{}: '{}' is not an http or https address; no social page will open", where,
                             value);
        }
    } else if (field == "reachability_url") {
        if (value.empty() || IsWebAddress(value)) {
            s.reachabilityUrl = value;
        } else {
            s.reachabilityUrl.clear();
            Debug::LogErrorf("{}: '{}' is not an http or https address; the reachability test will fail",
                             where, value);
        }
    }
}

// Parses a number the way both sources write it; nullopt when the text is not one whole number.
std::optional<float> ParseNumber(const std::string& text) {
    float value = 0.f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The number must use up the whole text: "2.5" is accepted, while "2.5s" stops at the "s" and
    // is refused. Leading blanks and a plus sign are refused too, and the decimal point does not
    // depend on the locale.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string text) {
    // Works on its own copy, so "Yes" and "ON" are accepted. The unsigned char parameter matters,
    // because tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
    return std::nullopt;
}

void ApplyNumber(ServiceSettings& s, std::string_view field, float value, const std::string& where) {
    if (field == "rewarded_video_delay_seconds") {
        // Written as a positive range test so that NaN, which fails every comparison, lands in the
        // error branch; the upper bound also keeps out infinity. Zero is allowed here but not for
        // the video length below.
        if (value >= 0.f && value < 1e6f)
            s.rewardedVideoDelaySeconds = value;
        else
            Debug::LogErrorf("{}: {} is not a delay of 0 s or more; using {} s", where, value,
                             ServiceSettings{}.rewardedVideoDelaySeconds);
    } else if (field == "rewarded_video_seconds") {
        if (value > 0.f && value < 1e6f)
            s.rewardedVideoSeconds = value;
        else
            Debug::LogErrorf("{}: {} is not a length above 0 s; using {} s", where, value,
                             ServiceSettings{}.rewardedVideoSeconds);
    }
}

bool IsStringField(std::string_view f) {
    return f == "ads_android_app_key" || f == "ads_ios_app_key" || f == "rewarded_video_mode" ||
           f == "consent_mode" || f == "social_page_url" || f == "reachability_url";
}
bool IsNumberField(std::string_view f) {
    return f == "rewarded_video_delay_seconds" || f == "rewarded_video_seconds";
}

// Maps "consent_mode" to "ROBOT_ARENA_CONSENT_MODE".
std::string EnvName(std::string_view field) {
    std::string name = "ROBOT_ARENA_";
    for (char c : field) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

ServiceSettings& Stored() {
    // Created on first use, so Current can be called even while other static objects are still
    // being initialised.
    static ServiceSettings settings;
    return settings;
}

}  // namespace

ServiceSettings ServiceSettings::Parse(std::string_view text, std::string_view source) {
    // Starts with the defaults, so the early returns below and any field that is absent or of the
    // wrong type need no further handling.
    ServiceSettings s;
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {  // parse_error, and out_of_range for a number beyond a double
        Debug::LogErrorf("{}: not valid JSON ({}); using safe defaults (video never, consent not_required)",
                         source, e.what());
        return s;
    }
    if (!root.is_object()) {
        Debug::LogErrorf(
            "{}: the top level must be an object of fields; using safe defaults (video never, "
            "consent not_required)",
            source);
        return s;
    }
    for (auto& [field, value] : root.items()) {
        const std::string where = fmt::format("{}: field '{}'", source, field);
        // Must come before the lookup, or a comment such as "_note" would be reported as an
        // unknown field.
        if (!field.empty() && field[0] == '_') continue;  // a comment
        if (std::find(std::begin(kFields), std::end(kFields), field) == std::end(kFields)) {
            Debug::LogErrorf("{}: unknown field '{}', ignored", source, field);
        } else if (IsStringField(field)) {
            // JSON types are strict: a quoted "5" is refused for a number field, although the
            // environment, which holds only text, converts it.
            if (value.is_string())
                ApplyText(s, field, value.get<std::string>(), where);
            else
                Debug::LogErrorf("{} must be a string, not {}; using the default", where, value.type_name());
        } else if (IsNumberField(field)) {
            if (value.is_number())
                ApplyNumber(s, field, value.get<float>(), where);
            else
                Debug::LogErrorf("{} must be a number, not {}; using the default", where, value.type_name());
        } else if (field == "analytics_enabled") {
            if (value.is_boolean())
                s.analyticsEnabled = value.get<bool>();
            else
                Debug::LogErrorf("{} must be true or false, not {}; using the default", where,
                                 value.type_name());
        }
    }
    return s;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    ServiceSettings s;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogErrorf("{}: cannot be read; using safe defaults (video never, consent not_required)",
                         file.string());
    } else {
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        s = Parse(text, file.string());
    }
    // Has to follow Parse, whose result replaces the whole struct and would wipe out any override
    // made earlier.
    s.ApplyEnvironment();
    return s;
}

void ServiceSettings::ApplyEnvironment() {
    for (std::string_view field : kFields) {
        const std::string name = EnvName(field);
        const char* raw = std::getenv(name.c_str());
        // Only an absent variable is skipped. One that is present but empty still counts: it
        // clears an address, while for a number or the analytics switch it is logged and ignored.
        if (!raw) continue;
        const std::string value = raw;
        const std::string where = "environment variable " + name;
        if (IsStringField(field)) {
            ApplyText(*this, field, value, where);
        } else if (IsNumberField(field)) {
            if (auto number = ParseNumber(value))
                ApplyNumber(*this, field, *number, where);
            else
                Debug::LogErrorf("{}: '{}' is not a number; ignored", where, value);
        } else if (field == "analytics_enabled") {
            if (auto flag = ParseBool(value))
                analyticsEnabled = *flag;
            else
                Debug::LogErrorf("{}: '{}' is not true or false; ignored", where, value);
        }
    }
}

const ServiceSettings& ServiceSettings::Current() {
    return Stored();
}

void ServiceSettings::SetCurrent(const ServiceSettings& settings) {
    // Copies into the one stored object, so references obtained earlier from Current see the new
    // values.
    Stored() = settings;
}

std::string_view ServiceSettings::Name(RewardedVideoMode mode) {
    switch (mode) {
        case RewardedVideoMode::Always:
            return "always";
        case RewardedVideoMode::Never:
            return "never";
        case RewardedVideoMode::AfterDelay:
            return "after_delay";
    }
    // Reached only by a value outside the enum; it gives the name of the mode that unknown text
    // also falls back to.
    return "never";
}

std::string_view ServiceSettings::Name(ConsentMode mode) {
    switch (mode) {
        case ConsentMode::NotRequired:
            return "not_required";
        case ConsentMode::Required:
            return "required";
        case ConsentMode::Error:
            return "error";
        case ConsentMode::FormError:
            return "form_error";
    }
    return "not_required";
}

}  // namespace engine
