/*
 * Moves a row's cards between memory and the preferences store. Load takes each stored field and
 * seeds the missing ones, so a Save after it finds its keys present; Save alone creates nothing.
 * Ownership outranks the lock both ways: an owned item reads as unlocked, and an unlocked card
 * whose item is not owned is stored as locked. Load overwrites unsaved changes in memory, so
 * callers save first.
 */
#include "game/economy/shop_data.h"

#include <climits>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/economy/store_manager.h"

namespace game {
namespace {

using engine::Prefs;

// A stored value of another kind is no card state: it is reported, and the card's own value goes in.
bool StoredAs(const std::string& key, Prefs::Kind kind) {
    const Prefs::Kind stored = Prefs::KindOf(key);
    if (stored == kind) return true;
    if (stored != Prefs::Kind::None)
        engine::Debug::LogWarningf("ShopData: '{}' holds {}; the card's own value is stored instead", key,
                                   Prefs::Describe(key));
    return false;
}

// The seed is apart from the field because a lock's stored form can differ from the card's own;
// when the key is seeded, the field keeps its value.
void LoadInt(const std::string& key, int& field, int seed) {
    if (StoredAs(key, Prefs::Kind::Int))
        field = Prefs::GetInt(key, field);
    else
        Prefs::SetInt(key, seed);
}

template <typename Enum>
void LoadEnum(const std::string& key, Enum& field) {
    int value = static_cast<int>(field);
    LoadInt(key, value, value);
    field = static_cast<Enum>(value);
}

void SaveInt(const std::string& key, int value) {
    if (!Prefs::HasKey(key)) return;
    // Most rows go back as they were loaded, and a read costs a fraction of a write. The fallback differs
    // from value, so an unreadable entry is still overwritten.
    const int fallback = value == INT_MAX ? value - 1 : value + 1;
    if (Prefs::KindOf(key) == Prefs::Kind::Int && Prefs::GetInt(key, fallback) == value) return;
    Prefs::SetInt(key, value);
}

}  // namespace

// Row "A", CostKey and card 2 give "AShopCardInfo_cost_2343_2". The index is a card's only
// identity here, so a card inserted mid-row takes over the state stored for its position.
std::string ShopData::Key(std::string_view tag, size_t index) const {
    return NameofData + std::string(tag) + std::to_string(index);
}

int ShopData::StoredLock(const ShopCardInfo& card) {
    return card.IsLocked || !StoreManager::IsPurchased(card.StoreID) ? 1 : 0;
}

void ShopData::Load() {
    for (size_t i = 0; i < Info.size(); ++i) {
        ShopCardInfo& card = Info[i];
        const std::string idKey = Key(IdKey, i);
        if (StoredAs(idKey, Prefs::Kind::String))
            card.StoreID = Prefs::GetString(idKey, card.StoreID);
        else
            Prefs::SetString(idKey, card.StoreID);
        LoadInt(Key(CostKey, i), card.Cost, card.Cost);
        LoadInt(Key(AdWatchedKey, i), card.AdWatched, card.AdWatched);
        LoadInt(Key(MaxAddNeedsToWatchKey, i), card.MaxAdsNeedsToWatch, card.MaxAdsNeedsToWatch);
        int lock = card.IsLocked ? 1 : 0;
        const std::string lockKey = Key(IsLockedKey, i);
        // Asked before LoadInt, which creates the key: on a first run a card that starts unlocked
        // but not owned stores 1 yet stays unlocked in memory, and its item can still be granted.
        const bool storedLock = StoredAs(lockKey, Prefs::Kind::Int);
        LoadInt(lockKey, lock, StoredLock(card));
        if (storedLock) card.IsLocked = lock == 1;
        LoadEnum(Key(purchaseTypeKey, i), card.PurchaseType);
        LoadEnum(Key(rarityKey, i), card.Rarity);
        // An item the player already has (a gift box, a duel's gift) is never sold again.
        if (card.IsLocked && StoreManager::IsPurchased(card.StoreID)) {
            card.IsLocked = false;
            Prefs::SetInt(lockKey, 0);
        }
        if (!card.IsLocked) engine::Debug::Log("SomthingIsWrong2!: False");
    }
}

void ShopData::Save() const {
    for (size_t i = 0; i < Info.size(); ++i) {
        const ShopCardInfo& card = Info[i];
        const std::string idKey = Key(IdKey, i);
        if (Prefs::HasKey(idKey)) Prefs::SetString(idKey, card.StoreID);
        SaveInt(Key(CostKey, i), card.Cost);
        SaveInt(Key(AdWatchedKey, i), card.AdWatched);
        SaveInt(Key(MaxAddNeedsToWatchKey, i), card.MaxAdsNeedsToWatch);
        // Reads ownership at this moment, so an item must be granted before its row is saved, or
        // the lock is stored as 1.
        SaveInt(Key(IsLockedKey, i), StoredLock(card));
        SaveInt(Key(purchaseTypeKey, i), static_cast<int>(card.PurchaseType));
        SaveInt(Key(rarityKey, i), static_cast<int>(card.Rarity));
        if (!card.IsLocked) engine::Debug::Log("SomthingIsWrong!: False");
    }
}

ShopDataPtr ShopData::Copy() const {
    auto copy = std::make_shared<ShopData>();
    copy->NameofData = NameofData;
    copy->Info = Info;
    return copy;
}

}  // namespace game
