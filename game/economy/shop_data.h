#pragma once
// One row of shop cards (one rarity of one category) and its stored state. The state that changes in play
// lives in the preferences store under NameofData + a field tag + the card's index; once a key exists its
// stored value wins over the row's own.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/shop_card_info.h"

namespace game {

class ShopData;
using ShopDataPtr = std::shared_ptr<ShopData>;

class ShopData {
public:
    static constexpr std::string_view IdKey = "ShopCardInfo_id_2343_";
    static constexpr std::string_view CostKey = "ShopCardInfo_cost_2343_";
    static constexpr std::string_view AdWatchedKey = "ShopCardInfo_addWatched_2343_";
    static constexpr std::string_view MaxAddNeedsToWatchKey = "ShopCardInfo_MaxAds_2343_";
    static constexpr std::string_view IsLockedKey = "ShopCardInfo_locked_2343_";
    static constexpr std::string_view IsSelectedKey = "ShopCardInfo_select_2343_";  // never written or read
    static constexpr std::string_view purchaseTypeKey = "ShopCardInfo_purchase_2343_";
    static constexpr std::string_view rarityKey = "ShopCardInfo_rare_2343_";

    std::string NameofData;          // the row's name, prefix of its stored keys; unique across rows
    std::vector<ShopCardInfo> Info;  // the cards, in card order

    std::vector<ShopCardInfo>& ShopCardInfos() { return Info; }
    const std::vector<ShopCardInfo>& ShopCardInfos() const { return Info; }

    // The stored key of one field of card `index`.
    std::string Key(std::string_view tag, size_t index) const;

    // Reads every card's stored fields; a field never stored is seeded from the card as it is. Cards
    // beyond what was stored are seeded, and stored cards beyond the row are left in the store untouched.
    // A card whose item is owned reads (and is stored) as unlocked.
    void Load();
    // Writes every card's fields whose keys exist; a missing key is not created.
    void Save() const;
    // A working copy with the same name and copies of every card.
    ShopDataPtr Copy() const;

    // The lock value stored for a card: 1 unless it is unlocked and its item owned.
    static int StoredLock(const ShopCardInfo& card);
};

}  // namespace game
