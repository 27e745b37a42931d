#pragma once
// One card of the parts shop: the item it grants, its price in coins or rewarded videos, its lock and
// rarity. The state that changes in play is kept by its row (ShopData).
#include <string>

namespace game {

// How a card is unlocked.
enum class ShopCardInfoPurchaseType { COIN = 0, ADS = 1 };
// The card's row; RARE cards are never sold and open only when their item is granted in play.
enum class ShopCardInfoRarity { VIP = 0, EPIC = 1, RARE = 2 };

struct ShopCardInfo {
    std::string StoreID;         // the item id whose ownership the card grants
    int Cost = 0;                // price in coins
    int AdWatched = 0;           // rewarded videos watched towards it
    int MaxAdsNeedsToWatch = 0;  // videos needed to unlock it
    bool IsLocked = true;        // not unlocked in the shop yet
    ShopCardInfoPurchaseType PurchaseType = ShopCardInfoPurchaseType::COIN;
    ShopCardInfoRarity Rarity = ShopCardInfoRarity::VIP;

    // Stores 1 under StoreID (owned, whatever was stored), raises StoreManager::OnPurchaseComplete and
    // refreshes the assembly screen's slots.
    void UnlockOnStoreManager() const;
    // Shows the slots of the assembly step being chosen again, so a newly owned part opens at once.
    static void UpdateAssemplyPart();
};

}  // namespace game
