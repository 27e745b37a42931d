/*
 * Tests the time-gated offers, their stored stamps, the one-time flags and the star rule. Each
 * gate compares a stamp kept in preferences with the service's replaceable clock, so a test moves
 * time by assigning the fixture's `now` and asking again. Stamps are text with underscores between
 * the fields, and text that does not parse makes the offer due instead of failing. The star rule
 * reads only the static score, so its test needs no scene.
 */
#include "game/services/incentive_service.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "game/screens/score_manager.h"
#include "tests/support/harness.h"
#include "tests/support/local_time.h"

using engine::Prefs;
using game::IncentiveService;

namespace {

using test::At;

class IncentiveServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        // The lambda reads `now` through `this` on each call, so assigning `now` later in a test
        // is enough to move the clock. It is installed before the scene loads, so the service
        // never runs on another clock here.
        IncentiveService::clock = [this] { return now; };
        h.LoadScene([] { engine::GameObject::Create("IncentiveService")->AddComponent<IncentiveService>(); });
        ASSERT_TRUE(IncentiveService::Instance);
        service = IncentiveService::Instance;
    }
    // The clock is static and its lambda points at this fixture, so it has to be emptied before
    // the fixture goes away.
    void TearDown() override { IncentiveService::clock = {}; }

    test::Harness h;
    std::tm now = At(2024, 3, 7, 23, 0);
    engine::Ref<IncentiveService> service;
};

TEST_F(IncentiveServiceTest, StampsAreLocalTimeWithoutLeadingZerosAndReadBackAsWritten) {
    now = At(2024, 3, 7, 9, 5, 2);
    IncentiveService::SaveCurrentTime("SOME_KEY");
    EXPECT_EQ(Prefs::GetString("SOME_KEY"), "2024_3_7_9_5_2");
    const std::tm read = IncentiveService::GetTime(Prefs::GetString("SOME_KEY"));
    // std::tm counts years from 1900 and months from 0, so 2024 reads as 124 and March as 2.
    EXPECT_EQ(read.tm_year, 124);
    EXPECT_EQ(read.tm_mon, 2);
    EXPECT_EQ(read.tm_mday, 7);
    EXPECT_EQ(read.tm_hour, 9);
    EXPECT_EQ(read.tm_min, 5);
    EXPECT_EQ(read.tm_sec, 2);
    EXPECT_EQ(IncentiveService::FormatTime(At(2025, 12, 31, 0, 0, 0)), "2025_12_31_0_0_0");
}

// The daily offer is due 6 hours after the free gift, the rate offer 24 hours after it was first
// considered; a first look without a stamp stores now and says no.
TEST_F(IncentiveServiceTest, OfferGatesOpenAfterTheirHoursCountedFromTheStamp) {
    struct Case {
        const char* name;
        // A pointer to the member function lets one table drive both gates through the same steps.
        bool (IncentiveService::*gate)() const;
        std::string_view key;
        std::tm stamped, asked;
        bool due;
    };
    // The limit itself counts as due: 23:00 plus 6 hours is 05:00 the next day, so 04:59:59 is
    // refused and 05:00:00 accepted. 2024 is a leap year, so 29 February 22:30 plus 6 hours lands
    // on 1 March 04:30. A clock set back gives a negative elapsed time, which is not due.
    const Case cases[] = {
        {"daily, 23:00 then 04:59", &IncentiveService::IsToShowDailyOffer, IncentiveService::DAILY_OFFER_TIME,
         At(2024, 3, 7, 23, 0), At(2024, 3, 8, 4, 59, 59), false},
        {"daily, 23:00 then 05:00", &IncentiveService::IsToShowDailyOffer, IncentiveService::DAILY_OFFER_TIME,
         At(2024, 3, 7, 23, 0), At(2024, 3, 8, 5, 0), true},
        {"daily across a month end", &IncentiveService::IsToShowDailyOffer,
         IncentiveService::DAILY_OFFER_TIME, At(2024, 2, 29, 22, 30), At(2024, 3, 1, 4, 30), true},
        {"rate, 10:00 then 09:59 next day", &IncentiveService::IsToShowRateOffer,
         IncentiveService::DAILY_RATE_TIME, At(2024, 3, 7, 10, 0), At(2024, 3, 8, 9, 59), false},
        {"rate, 10:00 then 10:00 next day", &IncentiveService::IsToShowRateOffer,
         IncentiveService::DAILY_RATE_TIME, At(2024, 3, 7, 10, 0), At(2024, 3, 8, 10, 0), true},
        {"clock set back before the stamp", &IncentiveService::IsToShowDailyOffer,
         IncentiveService::DAILY_OFFER_TIME, At(2024, 3, 7, 10, 0), At(2024, 3, 6, 10, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the previous row's stamp would still be there, and the first look would
        // compare times instead of storing one.
        Prefs::DeleteAll();
        now = c.stamped;
        EXPECT_FALSE(((*service).*c.gate)()) << "a first look stores the time and says no";
        EXPECT_EQ(Prefs::GetString(c.key), IncentiveService::FormatTime(c.stamped));
        now = c.asked;
        EXPECT_EQ(((*service).*c.gate)(), c.due);
        EXPECT_EQ(Prefs::GetString(c.key), IncentiveService::FormatTime(c.stamped)) << "the stamp stays";
    }
}

// A damaged stamp counts as long ago: the offer is due and nothing crashes.
TEST_F(IncentiveServiceTest, AStampThatDoesNotParseCountsAsLongAgo) {
    // The stamps break in different ways: no fields at all, one too few, one too many, the wrong
    // separator, month 13, hour 24, a letter for the seconds, an empty first field and a year too
    // large for an int.
    for (const char* stamp :
         {"yesterday", "2024_3_7_9_5", "2024_3_7_9_5_2_1", "2024-3-7-9-5-2", "2024_13_7_9_5_2",
          "2024_3_7_24_5_2", "2024_3_7_9_5_x", "_2024_3_7_9_5", "99999999999_1_1_0_0_0"}) {
        SCOPED_TRACE(stamp);
        Prefs::SetString(IncentiveService::DAILY_OFFER_TIME, stamp);
        // With the first-time offer marked as used, the free gift can only be due because of the
        // damaged stamp.
        Prefs::SetInt(IncentiveService::FIRST_TIME_OFFER, 1);
        EXPECT_TRUE(service->IsToShowDailyOffer());
        EXPECT_TRUE(service->IsToShowFreeGift());
        EXPECT_EQ(Prefs::GetString(IncentiveService::DAILY_OFFER_TIME), stamp) << "nothing stored is lost";
    }
    EXPECT_TRUE(h.LogContains("is not year_month_day_hour_minute_second"));
}

TEST_F(IncentiveServiceTest, TheFreeGiftIsDueFirstOnceThenEverySixHours) {
    EXPECT_TRUE(service->IsToShowFirstTimeOffer());
    EXPECT_TRUE(service->IsToShowFreeGift());
    EXPECT_FALSE(Prefs::HasKey(IncentiveService::DAILY_OFFER_TIME)) << "the first offer needs no stamp";

    // Taken at 23:00, as the free gift's button records it.
    IncentiveService::SaveCurrentTime(IncentiveService::DAILY_OFFER_TIME);
    IncentiveService::SetFlagToFirstTimeOffer();
    EXPECT_EQ(Prefs::GetInt(IncentiveService::FIRST_TIME_OFFER), 1);
    EXPECT_FALSE(service->IsToShowFirstTimeOffer());
    // The flag no longer opens the gift and the stamp is 0 hours old, so both ways are shut until
    // 05:00, six hours after 23:00.
    EXPECT_FALSE(service->IsToShowFreeGift());
    now = At(2024, 3, 8, 5, 0);
    EXPECT_TRUE(service->IsToShowFreeGift());
}

TEST_F(IncentiveServiceTest, LikedFlagAndAlternatingStartPositions) {
    EXPECT_FALSE(IncentiveService::IsFBLiked());
    IncentiveService::SetFlagToFBLiked();
    EXPECT_TRUE(IncentiveService::IsFBLiked());
    EXPECT_EQ(Prefs::GetInt(IncentiveService::IS_LIKED), 1);

    // The side flips with each call, so the result depends on how often the service was asked
    // before; the first answer is the left one.
    EXPECT_EQ(service->GetInitPosition(), engine::Vector3(-400, 0, 0));
    EXPECT_EQ(service->GetInitPosition(), engine::Vector3(400, 0, 0));
    EXPECT_EQ(service->GetInitPosition(), engine::Vector3(-400, 0, 0));
}

TEST_F(IncentiveServiceTest, TheFirstServiceStaysRegistered) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<IncentiveService>();
    EXPECT_EQ(IncentiveService::Instance.get(), service.get());
    // A later service neither takes over Instance nor gets its object switched off.
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

TEST(IncentiveStarTest, AStarIsDueOnWholeTensOfTheScore) {
    // The score is static and outlives this test, so its value is put back at the end.
    const double kept = game::ScoreManager::score;
    struct Case {
        double score;
        bool star;
    };
    // Only a remainder of exactly zero counts: 10.5 leaves 0.5 and gets no star, while 0 and -20
    // divide evenly by ten and do.
    for (const Case c : {Case{0, true}, Case{10, true}, Case{120, true}, Case{5, false}, Case{15, false},
                         Case{10.5, false}, Case{-20, true}}) {
        game::ScoreManager::score = c.score;
        EXPECT_EQ(IncentiveService::IsToGiveStar(), c.star) << "score " << c.score;
    }
    game::ScoreManager::score = kept;
}

}  // namespace
