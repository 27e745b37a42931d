#pragma once
// The one place screens and the shop report events. The report methods send nothing: they mark where the
// game reports and with what. The only contact with the analytics SDK is its start, before the
// component's first frame on every scene load; the start also creates the stored session counter.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/core.h"

namespace game {

class AnalyticsService : public engine::Behaviour {
    ENGINE_COMPONENT(AnalyticsService)
public:
    std::string Session = "SESSION";  // key of the stored session counter (created as 0)

    static inline std::string lastRewardAdPlacement;  // "_" from every start; nothing reads them
    static inline std::string lastRewardAdRestult;
    static inline std::string analyticsLevelType;  // "boss" or "normal", written at level set-up
    static inline int analyticslevelNo = 0;        // passed to LevelFinish; nothing writes these two
    static inline bool analyticsIsRandomLevel = false;
    // Nothing reads or writes these.
    static inline bool isClickedOnAd = false;
    static inline std::string clickedAdType;
    static inline int continuationCounter = 0;
    static inline bool isWatchingFullScreenAd = false;
    static inline bool isFirstStart = false;

    // --- event names ---
    static constexpr std::string_view MENU_SCENE = "menu_scene";
    static constexpr std::string_view GAME_OVER_SCENE = "game_over_scene";
    static constexpr std::string_view GAME_PLAY_SCENE = "game_play_scene";
    static constexpr std::string_view PAUSE_SCENE = "pause_scene";
    static constexpr std::string_view REVIVIAL_SCENE = "revival_scene";
    static constexpr std::string_view PURCHASE_SCENE = "purchase_scene";
    static constexpr std::string_view RATE_OFFERED = "rate_offered";
    static constexpr std::string_view CHARACTER_UNLOCK_OFFERED = "character_unlock_offered";
    static constexpr std::string_view CHARACTER_UNLOCK_OFFER_TAKEN = "character_unlocked";
    static constexpr std::string_view FREE_GIFT_OFFERED = "free_gift_offered";
    static constexpr std::string_view FREE_GIFT_TAKEN = "free_gift_taken";
    static constexpr std::string_view COIN_VIDEO_OFFERED_FROM_GAMEOVER = "coin_video_offered_from_gameover";
    static constexpr std::string_view COIN_VIDEO_TAKEN_FROM_GAMEOVER = "coin_video_taken_from_gameover";
    static constexpr std::string_view RATE_CLICKED = "rate_clicked";
    static constexpr std::string_view CHARACTED_PURCHASED = "character_purchased";
    static constexpr std::string_view SHARE_BUTTON_CLICKED = "share_button_clicked";
    static constexpr std::string_view COIN_VIDEO_OFFERED_FROM_PURCHASE_PAGE =
        "coin_video_offered_from_purchase_page";
    static constexpr std::string_view COIN_VIDEO_TAKEN_FROM_PURCHASE_PAGE =
        "coin_video_taken_from_purchase_page";
    static constexpr std::string_view FB_LIKE_OFFERED = "fb_like_offered";
    static constexpr std::string_view FB_LIKE_CLICKED = "fb_like_clicked";
    static constexpr std::string_view LEVEL_ACHIEVED = "level_finish";
    static constexpr std::string_view LEVEL_STARTED = "level_start";
    static constexpr std::string_view GAME_START = "game_start";
    static constexpr std::string_view OMC_SHOWN = "omc_shown";

    // Sees every Report's event name when set (tests watch what a button reports); nothing else is sent.
    static inline std::function<void(std::string_view)> reportWatcher;

    // --- reports: every one returns at once and nothing leaves the device ---
    static void Report(std::string_view eventName) {
        if (reportWatcher) reportWatcher(eventName);
    }
    static void LevelStart(int /*levelNum*/, std::string_view /*levelName*/, bool /*levelRandom*/,
                           std::string_view /*levelType*/) {}
    static void LevelFinish(int /*levelNum*/, std::string_view /*levelName*/, bool /*levelRandom*/,
                            std::string_view /*levelType*/, bool /*isWin*/, float /*playTime*/) {}
    static void VideoAdsAvailable(std::string_view /*adType*/, std::string_view /*placement*/,
                                  std::string_view /*result*/) {}
    static void VideoAdsStarted(std::string_view /*adType*/, std::string_view /*placement*/,
                                std::string_view /*result*/) {}
    static void VideoAdsWatched(std::string_view /*adType*/, std::string_view /*placement*/,
                                std::string_view /*result*/) {}
    static void SkinUnlock(std::string_view /*skin_name*/, std::string_view /*skin_type*/,
                           std::string_view /*skin_rarity*/, std::string_view /*unlock_type*/) {}
    static void RateUs(std::string_view /*reason*/, int /*rateResult*/) {}
    static void Technical(std::string_view /*stepName*/) {}
    static void TechnicalFirst(bool /*isFirst*/) {}
    static void InitCallback() {}
    static void OnHideApp(bool /*shown*/) {}

protected:
    void OnStart() override;
};

}  // namespace game
