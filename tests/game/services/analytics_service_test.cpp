/*
 * Drives the analytics component through scene loads and checks what it leaves in the SDK and in
 * stored preferences. Loading the scene is what starts the SDK, so the tests read the start count
 * straight after the load, after many frames and after a reload. The SDK and the preferences are
 * reached through static calls, so the fixture resets the SDK and opens in-memory preferences
 * before each test.
 */
#include "game/services/analytics_service.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/services/analytics_sdk.h"
#include "tests/support/harness.h"

using engine::AnalyticsSdk;
using engine::Prefs;
using game::AnalyticsService;

namespace {

class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        AnalyticsSdk::Reset();
    }
    void TearDown() override { AnalyticsSdk::Reset(); }
    void Load() {
        h.LoadScene([] { engine::GameObject::Create("Analytics")->AddComponent<AnalyticsService>(); });
    }
    test::Harness h;
};

TEST_F(AnalyticsServiceTest, EveryLoadStartsTheSdkOnceAndCreatesTheSessionCounterOnlyWhenAbsent) {
    struct Case {
        bool stored;
        int value;
        int expected;
    };
    for (const Case c : {Case{false, 0, 0}, Case{true, 7, 7}}) {
        SCOPED_TRACE(c.stored ? "stored 7" : "fresh install");
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetInt("SESSION", c.value);
        AnalyticsSdk::Reset();
        // Both statics get a leftover value first, so reading "_" after the load proves that the
        // load overwrote them.
        AnalyticsService::lastRewardAdPlacement = AnalyticsService::lastRewardAdRestult = "rewarded";
        Load();
        EXPECT_EQ(AnalyticsSdk::startCount(), 1) << "before the first frame";
        // The default of -1 tells a missing key from a stored 0: a fresh install must have written
        // 0, while a stored 7 stays 7.
        EXPECT_EQ(Prefs::GetInt("SESSION", -1), c.expected);
        EXPECT_EQ(AnalyticsService::lastRewardAdPlacement, "_");
        EXPECT_EQ(AnalyticsService::lastRewardAdRestult, "_");
        h.Step(30);
        EXPECT_EQ(AnalyticsSdk::startCount(), 1) << "once per load, not per frame";
        engine::SceneManager::LoadScene(0);
        h.Step(2);
        EXPECT_EQ(AnalyticsSdk::startCount(), 2) << "again at the reload";
        EXPECT_EQ(Prefs::GetInt("SESSION", -1), c.expected);
    }
}

TEST_F(AnalyticsServiceTest, ReportsChangeNothingStored) {
    Load();
    Prefs::SetInt("probe", 3);
    AnalyticsService::Report(AnalyticsService::RATE_CLICKED);
    AnalyticsService::LevelStart(3, "level3", false, "normal");
    AnalyticsService::LevelFinish(3, "level3", false, "normal", true, 42.5f);
    AnalyticsService::VideoAdsAvailable("rewarded", "get_bonus_coin", "success");
    AnalyticsService::Technical("step");
    EXPECT_FALSE(Prefs::HasKey("FirstTime"));
    EXPECT_EQ(Prefs::GetInt("probe"), 3);
    // The one start comes from Load; none of the five reports adds another.
    EXPECT_EQ(AnalyticsSdk::startCount(), 1);
}

}  // namespace
