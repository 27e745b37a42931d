/*
 * Builds the spending lines as key=value text and returns them without printing. Field names and
 * their order are part of the format that a checker reads.
 */
#include "app/autoplay/shop_report.h"

#include <fmt/format.h>

namespace app::autoplay {

// One video watched of three needed prints as videos=1/3.
std::string ShopLine(const ShopUnlock& u) {
    return fmt::format("autoplay: level={} shop={} item={} price={} videos={}/{} unlocked={} balance={}",
                       u.level, u.row, u.item, u.price, u.videosWatched, u.videosNeeded,
                       u.unlocked ? "yes" : "no", u.balance);
}

std::string PurchaseLine(int level, const std::string& item, const std::string& list, int price,
                         int balance) {
    return fmt::format("autoplay: level={} purchase={} list={} price={} balance={}", level, item, list, price,
                       balance);
}

std::string FreeGiftLine(int level, int coins, int balance) {
    return fmt::format("autoplay: level={} free_gift={} balance={}", level, coins, balance);
}

}  // namespace app::autoplay
