/*
 * Feeds ServiceSettings through its two entry points, Parse on inline JSON and Load on a file,
 * then checks the resulting fields together with the lines left in Debug. A rejected value shows
 * up twice: as a log line naming its source and field, and as a fallback in the returned settings.
 * Load also applies environment variables on top of the file. Those variables and the Debug lines
 * are shared by the whole process, so the fixture resets them around each test, and a test clears
 * the lines again before it looks for a message from one particular call.
 */
#include "engine/services/service_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/services/rewarded_video_sdk.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Sees each line logged since the last ClearLines, so clear right before the action whose errors
// are of interest.
bool AnyError() {
    for (const LogLine& line : Debug::Lines())
        if (line.level == LogLevel::Error) return true;
    return false;
}

class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        Debug::ClearLines();
        // Load reads these variables, so a value exported in the shell that runs the tests would
        // otherwise override the file and change the results.
        for (const char* name : kVariables) unsetenv(name);
    }
    // Runs after failed expectations too, so overrides set by one test don't reach the next one in
    // the same process.
    void TearDown() override {
        for (const char* name : kVariables) unsetenv(name);
        ServiceSettings::SetCurrent({});
    }
    // Must list each variable a test here passes to setenv; a name left out would stay set for
    // later tests.
    static constexpr const char* kVariables[] = {
        "ROBOT_ARENA_ADS_ANDROID_APP_KEY", "ROBOT_ARENA_REWARDED_VIDEO_MODE",
        "ROBOT_ARENA_ANALYTICS_ENABLED",   "ROBOT_ARENA_CONSENT_MODE",
        "ROBOT_ARENA_SOCIAL_PAGE_URL",     "ROBOT_ARENA_REWARDED_VIDEO_SECONDS"};
};

TEST_F(ServiceSettingsTest, ShippedSettingsLoadCleanly) {
    const ServiceSettings s =
        ServiceSettings::Load(fs::path(ARENA_SOURCE_DIR) / "content/data/settings.json");
    EXPECT_FALSE(AnyError());
    // Stricter than the check above, as a line of any level fails it. The streamed message is
    // evaluated only on failure, so front() isn't called on an empty list.
    EXPECT_TRUE(Debug::Lines().empty()) << Debug::Lines().front().text;
    EXPECT_TRUE(RewardedVideoSdk::IsUsableAppKey(s.adsAndroidAppKey));
    EXPECT_TRUE(RewardedVideoSdk::IsUsableAppKey(s.adsIosAppKey));
    // A search limited to position 0 can only match at the start, so the result 0 means the URL
    // begins with https.
    EXPECT_EQ(s.socialPageUrl.rfind("https://", 0), 0u);
    EXPECT_GT(s.rewardedVideoSeconds, 0.f);
}

TEST_F(ServiceSettingsTest, BadValuesAreLoggedWithFileAndFieldAndFallBackSafely) {
    struct Case {
        const char* json;
        const char* logged;  // fragment of the message, after "test.json: "
        std::function<void(const ServiceSettings&)> check;
    };
    // A bad field costs only itself: an unknown consent mode leaves the valid video mode in place.
    // Text that fails to parse costs the whole document, as with 1e400, which is beyond the range
    // of a double and takes the valid "always" beside it down too. Rejected numbers fall back to
    // the default, so a delay of -1 gives 5.
    const Case cases[] = {
        {R"({"rewarded_video_mode": "sometimes"})", "field 'rewarded_video_mode': unknown mode 'sometimes'",
         [](const ServiceSettings& s) { EXPECT_EQ(s.rewardedVideoMode, RewardedVideoMode::Never); }},
        {R"({"consent_mode": "maybe", "rewarded_video_mode": "always"})",
         "field 'consent_mode': unknown mode 'maybe'",
         [](const ServiceSettings& s) {
             EXPECT_EQ(s.consentMode, ConsentMode::NotRequired);
             EXPECT_EQ(s.rewardedVideoMode, RewardedVideoMode::Always) << "good fields are kept";
         }},
        {R"({"rewarded_video_mode": 3})", "field 'rewarded_video_mode' must be a string",
         [](const ServiceSettings& s) { EXPECT_EQ(s.rewardedVideoMode, RewardedVideoMode::Never); }},
        {R"({"ads_app_key": "abc"})", "unknown field 'ads_app_key'",
         [](const ServiceSettings& s) { EXPECT_TRUE(s.adsAndroidAppKey.empty()); }},
        {R"({"consent_mode": "required", )", "not valid JSON",
         [](const ServiceSettings& s) {
             // The text says "required" before the syntax error, yet nothing read ahead of the
             // error is kept.
             EXPECT_EQ(s.consentMode, ConsentMode::NotRequired);
             EXPECT_EQ(s.rewardedVideoMode, RewardedVideoMode::Never);
         }},
        {R"({"rewarded_video_seconds": 1e400, "rewarded_video_mode": "always"})", "not valid JSON",
         [](const ServiceSettings& s) { EXPECT_EQ(s.rewardedVideoMode, RewardedVideoMode::Never); }},
        {R"(["always"])", "the top level must be an object",
         [](const ServiceSettings& s) { EXPECT_EQ(s.rewardedVideoMode, RewardedVideoMode::Never); }},
        {R"({"social_page_url": "ftp://example.com/page"})",
         "field 'social_page_url': 'ftp://example.com/page' is not an http",
         [](const ServiceSettings& s) {
             EXPECT_TRUE(s.socialPageUrl.empty());
             // A rejected link ends up as an empty string, so OpenURL has to refuse that as well.
             EXPECT_FALSE(Application::OpenURL(s.socialPageUrl)) << "nothing opens";
         }},
        {R"({"reachability_url": "file:///etc/passwd"})",
         "field 'reachability_url': 'file:///etc/passwd' is not an http",
         [](const ServiceSettings& s) { EXPECT_TRUE(s.reachabilityUrl.empty()); }},
        {R"({"rewarded_video_delay_seconds": -1})", "field 'rewarded_video_delay_seconds': -1 is not a delay",
         [](const ServiceSettings& s) { EXPECT_FLOAT_EQ(s.rewardedVideoDelaySeconds, 5.f); }},
        {R"({"rewarded_video_seconds": 0})", "field 'rewarded_video_seconds': 0 is not a length",
         [](const ServiceSettings& s) { EXPECT_FLOAT_EQ(s.rewardedVideoSeconds, 5.f); }},
        {R"({"analytics_enabled": "yes"})", "field 'analytics_enabled' must be true or false",
         [](const ServiceSettings& s) { EXPECT_TRUE(s.analyticsEnabled); }},
    };
    for (const Case& c : cases) {
        // Names the JSON in each failure of this pass, including those raised inside check, which
        // would otherwise not tell which row failed.
        SCOPED_TRACE(c.json);
        // Without this, a message from an earlier row could satisfy the checks of this one.
        Debug::ClearLines();
        const ServiceSettings s = ServiceSettings::Parse(c.json, "test.json");
        EXPECT_TRUE(Debug::Contains(std::string("test.json: ") + c.logged));
        EXPECT_TRUE(AnyError());
        c.check(s);
    }

    // A placeholder key is not an error of the file, but it is pointed out.
    Debug::ClearLines();
    const ServiceSettings s =
        ServiceSettings::Parse(R"({"ads_android_app_key": "YOUR_APP_KEY"})", "test.json");
    EXPECT_TRUE(
        Debug::Contains("test.json: field 'ads_android_app_key': 'YOUR_APP_KEY' is empty or a placeholder"));
    // The placeholder is reported but kept as written, unlike a rejected mode or URL.
    EXPECT_EQ(s.adsAndroidAppKey, "YOUR_APP_KEY");
}

TEST_F(ServiceSettingsTest, MissingFileGivesSafeDefaults) {
    const fs::path missing = fs::temp_directory_path() / "robot-arena-no-such-settings.json";
    const ServiceSettings s = ServiceSettings::Load(missing);
    EXPECT_TRUE(Debug::Contains(missing.string() + ": cannot be read"));
    EXPECT_EQ(s.rewardedVideoMode, RewardedVideoMode::Never);
    EXPECT_EQ(s.consentMode, ConsentMode::NotRequired);
    EXPECT_TRUE(s.adsAndroidAppKey.empty());
}

TEST_F(ServiceSettingsTest, EnvironmentOverridesTheFile) {
    // The process id keeps test runs going on at the same time from writing to the same file.
    const fs::path file =
        fs::temp_directory_path() / ("robot-arena-settings-" + std::to_string(getpid()) + ".json");
    {
        // The enclosing block closes the stream, which flushes the text to disk before Load opens
        // the file.
        std::ofstream out(file);
        out << R"({"ads_android_app_key": "desk-file-key1", "rewarded_video_mode": "never",
                   "consent_mode": "required", "social_page_url": "https://example.com/a",
                   "rewarded_video_seconds": 4})";
    }
    // Three usable overrides followed by three bad ones, so a single Load shows both outcomes.
    setenv("ROBOT_ARENA_ADS_ANDROID_APP_KEY", "desk-env-key2", 1);
    setenv("ROBOT_ARENA_REWARDED_VIDEO_MODE", "after_delay", 1);
    setenv("ROBOT_ARENA_ANALYTICS_ENABLED", "off", 1);
    setenv("ROBOT_ARENA_CONSENT_MODE", "bogus", 1);
    setenv("ROBOT_ARENA_SOCIAL_PAGE_URL", "file:///etc/passwd", 1);
    setenv("ROBOT_ARENA_REWARDED_VIDEO_SECONDS", "ten", 1);
    const ServiceSettings s = ServiceSettings::Load(file);
    fs::remove(file);

    EXPECT_EQ(s.adsAndroidAppKey, "desk-env-key2");
    EXPECT_EQ(s.rewardedVideoMode, RewardedVideoMode::AfterDelay);
    EXPECT_FALSE(s.analyticsEnabled);
    EXPECT_TRUE(Debug::Contains("environment variable ROBOT_ARENA_CONSENT_MODE: unknown mode 'bogus'"));
    // The file says "required", so this shows that a bad mode goes to the default and not back to
    // the file's value. The URL below is likewise emptied, while the bad number leaves the file's
    // 4 in place.
    EXPECT_EQ(s.consentMode, ConsentMode::NotRequired) << "an unknown mode falls back to the safe default";
    EXPECT_TRUE(
        Debug::Contains("environment variable ROBOT_ARENA_SOCIAL_PAGE_URL: 'file:///etc/passwd' is not an"));
    EXPECT_TRUE(s.socialPageUrl.empty());
    EXPECT_TRUE(
        Debug::Contains("environment variable ROBOT_ARENA_REWARDED_VIDEO_SECONDS: 'ten' is not a number"));
    EXPECT_FLOAT_EQ(s.rewardedVideoSeconds, 4.f) << "a bad override keeps the file's value";

    // Drops the messages from Load, so "refused" can only come from the OpenURL call below.
    Debug::ClearLines();
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(Debug::Contains("refused"));
    EXPECT_TRUE(Application::OpenURL("https://example.com/a"));
}

}  // namespace
