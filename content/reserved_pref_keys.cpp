#include "content/reserved_pref_keys.h"

#include "game/control/level_controller.h"
#include "game/economy/store_manager.h"
#include "game/foundation/constant.h"

namespace content {
namespace {

// Keys owned by screens and services; the ones with a code constant are taken from it.
constexpr std::string_view kOtherKeys[] = {
    "isSound",         "SUITE_UNLOCK",       "FIRST_TIME_OFFER", "DAILY_OFFER_TIME", "SESSION",
    "DAILY_RATE_TIME", "incentive_is_liked", "lastAdvShowTime",  "FirstTime",
};
// The saved player lives under keys that start with this.
constexpr std::string_view kPrefixes[] = {"last_player_saved_"};
// The shop's card state lives under the row's name + a tag starting with this + the card's index.
constexpr std::string_view kShopCardTag = "ShopCardInfo_";

}  // namespace

bool IsReservedPrefKey(std::string_view id) {
    using game::CONSTANT;
    using game::LevelController;
    const std::string_view codeKeys[] = {
        game::StoreManager::DEFAULT_VIRTUAL_CURENCY,
        LevelController::LEVEL_KEY,
        LevelController::LevelNoKey,
        LevelController::GENERATION_KEY,
        CONSTANT::BEST_SCORE_KEY,
        CONSTANT::LAST_SCORE_KEY,
        CONSTANT::CHARACTER_TEMPLATE_KEY,
        CONSTANT::STICK_TEMPLATE_KEY,
    };
    for (auto key : codeKeys)
        if (id == key) return true;
    for (auto key : kOtherKeys)
        if (id == key) return true;
    for (auto prefix : kPrefixes)
        if (id.substr(0, prefix.size()) == prefix) return true;
    return id.find(kShopCardTag) != std::string_view::npos;
}

}  // namespace content
