#pragma once
// The incentive flags and time stamps in the preferences store: when the free gift was last taken, whether
// the first one was, whether the social page was liked, and the gates that tell whether an offer is due
// again. Stamps are local time as "year_month_day_hour_minute_second" without leading zeros.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/core.h"
#include "engine/math/math.h"

namespace game {

class IncentiveService : public engine::Behaviour {
    ENGINE_COMPONENT(IncentiveService)
public:
    using Clock = std::function<std::tm()>;

    // The scene's service; the first one created wins while it lives.
    static inline engine::Ref<IncentiveService> Instance;

    static constexpr std::string_view DAILY_OFFER_TIME = "DAILY_OFFER_TIME";
    static constexpr std::string_view FIRST_TIME_OFFER = "FIRST_TIME_OFFER";
    static constexpr int MAX_HOURS_TO_SHOW_DAILY_OFFER = 6;
    static constexpr std::string_view DAILY_RATE_TIME = "DAILY_RATE_TIME";
    static constexpr int MAX_HOURS_TO_SHOW_DAILY_RATE = 24;
    static constexpr std::string_view IS_LIKED = "incentive_is_liked";

    // The local time now. Empty: the system clock. Tests set their own.
    static inline Clock clock;

    bool isLeft = false;  // side of the next GetInitPosition

    // The local time now, from clock.
    static std::tm Now();
    // The stamp of a local time, e.g. 2024_3_7_9_5_2.
    static std::string FormatTime(const std::tm& local);
    // Stores the local time now under key as a stamp.
    static void SaveCurrentTime(std::string_view key);
    // The local time of a stamp. A stamp that does not parse is logged and reads as 1 January 2000,
    // long before any stamp the game writes, so its offer counts as due.
    static std::tm GetTime(const std::string& stamp);
    // Stores 1 under "FIRST_TIME_OFFER".
    static void SetFlagToFirstTimeOffer();
    // The first free gift has not been taken yet.
    bool IsToShowFirstTimeOffer() const;
    // At least 6 hours since the last free gift. Without a stamp: stores now and says no.
    bool IsToShowDailyOffer() const;
    // At least 24 hours since the rate offer was first considered. Without a stamp: stores now, says no.
    bool IsToShowRateOffer() const;
    // The free-gift offer box may be shown: the first gift is still to take, or the daily one is due.
    bool IsToShowFreeGift() const;
    // None of the game-over page's offer boxes (free gift, coin video, unlock, like) is shown; true
    // without a game-over page.
    bool IsAllDisabled() const;
    // Hides the game-over page's free-gift, coin-video and unlock boxes (the like box stays).
    void DisableOfferBoxes();
    static bool IsFBLiked();
    static void SetFlagToFBLiked();
    // (400, 0, 0) and (-400, 0, 0) in turn, starting on the left.
    engine::Vector3 GetInitPosition();
    void CheckOffer() {}
    void ShowCoinGetEffect() {}

protected:
    void OnCreate() override;
};

}  // namespace game
