/*
 * Keeps offer flags and time stamps in the preferences store and answers from them whether an
 * offer is due. FormatTime and ParseStamp are inverses: one writes a local time as six joined
 * numbers, the other reads them back. Both timed gates go through IsDue, which compares the stored
 * stamp with Now. The gates never renew an existing stamp, so a due offer stays due until
 * SaveCurrentTime is called for its key. The game-over helpers work on the page's boxes and
 * tolerate a missing page or box.
 */
#include "game/services/incentive_service.h"

#include <fmt/format.h>
#include <charconv>

#include "engine/prefs/prefs.h"
#include "game/screens/ui_game_over.h"

namespace game {
namespace {

// Six plain decimal numbers joined by "_", each within its range.
bool ParseStamp(const std::string& stamp, std::tm& out) {
    int parts[6] = {};
    const char* at = stamp.data();
    const char* end = stamp.data() + stamp.size();
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (at == end || *at != '_') return false;
            ++at;
        }
        // from_chars would accept a minus sign for an int, so the first character must be a digit;
        // an empty part as in "2024__7" fails here too.
        if (at == end || *at < '0' || *at > '9') return false;
        auto [next, error] = std::from_chars(at, end, parts[i]);
        if (error != std::errc()) return false;
        at = next;
    }
    if (at != end) return false;
    const auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (!within(parts[0], 1900, 9999) || !within(parts[1], 1, 12) || !within(parts[2], 1, 31) ||
        !within(parts[3], 0, 23) || !within(parts[4], 0, 59) || !within(parts[5], 0, 60))
        return false;
    out = {};
    // std::tm counts years from 1900 and months from 0: 2024 and 3 become 124 and 2. FormatTime
    // adds both offsets back.
    out.tm_year = parts[0] - 1900;
    out.tm_mon = parts[1] - 1;
    out.tm_mday = parts[2];
    out.tm_hour = parts[3];
    out.tm_min = parts[4];
    out.tm_sec = parts[5];
    return true;
}

std::tm LongAgo() {
    std::tm t{};
    t.tm_year = 100;
    t.tm_mday = 1;
    return t;
}

// Wall-clock seconds of a local time: local times subtract as they read, whatever the daylight saving.
double WallSeconds(std::tm local) {
    // timegm reads the fields as UTC and may normalise them, hence the copy taken by value.
    return static_cast<double>(timegm(&local));
}

// The gate shared by the daily and the rate offer.
bool IsDue(std::string_view key, int hours) {
    const std::string stamp = engine::Prefs::GetString(key, "");
    if (stamp.empty()) {
        IncentiveService::SaveCurrentTime(key);
        return false;
    }
    // With 6 hours, a stamp of 2024_3_7_9_5_2 becomes due at 15:05:02, when elapsed reaches 21600.
    // A clock set back gives a smaller or negative value, which is not due.
    const double elapsed =
        WallSeconds(IncentiveService::Now()) - WallSeconds(IncentiveService::GetTime(stamp));
    return elapsed >= hours * 3600.0;
}

}  // namespace

void IncentiveService::OnCreate() {
    if (!Instance) Instance = this;
}

std::tm IncentiveService::Now() {
    if (clock) return clock();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string IncentiveService::FormatTime(const std::tm& t) {
    return fmt::format("{}_{}_{}_{}_{}_{}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                       t.tm_sec);
}

void IncentiveService::SaveCurrentTime(std::string_view key) {
    // One reading of the clock: parts read one by one could straddle a minute or a day.
    engine::Prefs::SetString(key, FormatTime(Now()));
}

std::tm IncentiveService::GetTime(const std::string& stamp) {
    std::tm t{};
    if (ParseStamp(stamp, t)) return t;
    engine::Debug::LogWarningf(
        "IncentiveService: time stamp '{}' is not year_month_day_hour_minute_second; "
        "read as long ago",
        stamp);
    return LongAgo();
}

void IncentiveService::SetFlagToFirstTimeOffer() {
    engine::Prefs::SetInt(FIRST_TIME_OFFER, 1);
}

bool IncentiveService::IsToShowFirstTimeOffer() const {
    return engine::Prefs::GetInt(FIRST_TIME_OFFER, 0) == 0;
}

bool IncentiveService::IsToShowDailyOffer() const {
    return IsDue(DAILY_OFFER_TIME, MAX_HOURS_TO_SHOW_DAILY_OFFER);
}

bool IncentiveService::IsToShowRateOffer() const {
    return IsDue(DAILY_RATE_TIME, MAX_HOURS_TO_SHOW_DAILY_RATE);
}

bool IncentiveService::IsToShowFreeGift() const {
    // The daily gate is not evaluated while the first gift is open, so its side effect of storing
    // a first stamp waits until then.
    return IsToShowFirstTimeOffer() || IsToShowDailyOffer();
}

bool IncentiveService::IsAllDisabled() const {
    const UIGameOver* page = UIGameOver::Instance.get();
    if (!page) return true;
    for (const auto* box : {&page->freeGift, &page->watchAd, &page->unlockItem, &page->fbLike})
        if (*box && (*box)->activeSelf()) return false;
    return true;
}

void IncentiveService::DisableOfferBoxes() {
    UIGameOver* page = UIGameOver::Instance.get();
    if (!page) return;
    for (auto* box : {&page->freeGift, &page->watchAd, &page->unlockItem})
        if (*box) (*box)->SetActive(false);
}

bool IncentiveService::IsFBLiked() {
    return engine::Prefs::GetInt(IS_LIKED, 0) == 1;
}

void IncentiveService::SetFlagToFBLiked() {
    engine::Prefs::SetInt(IS_LIKED, 1);
}

engine::Vector3 IncentiveService::GetInitPosition() {
    // With isLeft at its initial false the first call gives x = -400 and the next 400.
    const engine::Vector3 position{isLeft ? 400.f : -400.f, 0, 0};
    isLeft = !isLeft;
    return position;
}

}  // namespace game
