/*
 * Handles choosing, buying and unlocking items; the store holds ownership, and preferences hold
 * the chosen item under each list's key. Select is the centre: it unlocks and stores an owned
 * item, tries to buy one that is not owned, and reports the outcome through OnSelectItem. While
 * enabled, the manager also listens for the store's purchase event and refreshes both balance
 * labels. The other methods work from the same stored state to find choices, set locks or draw a
 * random item.
 */
#include "game/economy/purchase_manager.h"

#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/prefs/prefs.h"
#include "game/economy/item_info.h"
#include "game/economy/store_manager.h"
#include "game/economy/ui_game_play_currency.h"
#include "game/economy/ui_purchase_page_currency.h"
#include "game/screens/scroll_rect_snap.h"
#include "game/screens/sound_manager.h"

namespace game {

namespace {

int StoredCoins() {
    return StoreManager::GetBalance(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY));
}

void GrantWhereNotOwned(std::string_view id) {
    // The ownership test makes the grant repeatable: OnStart can run again in a later scene
    // without giving the starter items twice.
    if (!StoreManager::IsPurchased(std::string(id))) StoreManager::GiveProduct(std::string(id), 1);
}

}  // namespace

void PurchaseManager::OnCreate() {
    if (!Instance) Instance = this;
}

void PurchaseManager::OnEnable() {
    // The callback captures this, so it must not outlive the enabled state; the stored token is
    // what OnDisable needs to remove it.
    subscription_ = StoreManager::OnPurchaseComplete.Subscribe(
        this, [this](const std::string& id, bool success) { OnPurchaseComplete(id, success); });
}

void PurchaseManager::OnDisable() {
    StoreManager::OnPurchaseComplete.Unsubscribe(subscription_);
    subscription_ = 0;
}

void PurchaseManager::OnStart() {
    GrantWhereNotOwned(kStarterCharacter);
    GrantWhereNotOwned(kStarterStick);
}

void PurchaseManager::OnPurchaseComplete(const std::string& /*id*/, bool /*success*/) {
    // The event's arguments are ignored and the balance is read afresh, so the labels are right
    // whichever item was involved and whether or not the purchase succeeded.
    const int balance = StoredCoins();
    UIGamePlayCurrency::UpdateCurrency(balance);
    UIPurchasePageCurrency::UpdateCurrency(balance);
}

void PurchaseManager::Select(ItemInfo* info, bool ignoreBuying) {
    if (!info) {
        engine::Debug::LogError("PurchaseManager: Select without an item");
        return;
    }
    // Copied: the purchase event's subscribers run before we are done with the item.
    const engine::Ref<ItemInfo> item(info);
    // The name is copied too, because it is needed after Buy, when the item may be gone.
    const std::string name = info->gameObject()->name;
    bool notEnoughCurrency = false;
    if (StoreManager::IsPurchased(name)) {
        Unlock(*info);
        SetLastSelectedItem(*info);
    } else {
        // With ignoreBuying set, an item that is not owned is left alone and listeners hear
        // nothing.
        if (ignoreBuying) return;
        // Assumed true until ownership is confirmed, so listeners receive the same flag for a
        // short balance and for a purchase that did not go through.
        notEnoughCurrency = true;
        // This price only decides whether a purchase is attempted; its success is read back from
        // IsPurchased.
        if (StoredCoins() >= kItemPrice) {
            StoreManager::Buy(name);
            // The catalogue may price the item above the balance, or not sell it: then nothing is ours.
            if (StoreManager::IsPurchased(name)) {
                if (item) {
                    Unlock(*item);
                    SetLastSelectedItem(*item);
                }
                if (SoundManager::Instance)
                    SoundManager::Instance->PlaySound(SoundManager::Instance->celebrate);
                notEnoughCurrency = false;
            } else {
                engine::Debug::LogWarningf("PurchaseManager: '{}' was not bought (balance {})", name,
                                           StoredCoins());
            }
        }
    }
    // The reference is tested again because the purchase event's subscribers may have destroyed
    // the item.
    if (item) OnSelectItem.Invoke(*item, notEnoughCurrency);
}

void PurchaseManager::SetLastSelectedItem(ItemInfo& info) {
    const std::string& name = info.gameObject()->name;
    if (info.key.empty()) {
        engine::Debug::LogErrorf("PurchaseManager: item '{}' has no list key; its choice is not stored",
                                 name);
        return;
    }
    // All items of a list share the key, so this replaces the list's earlier choice.
    engine::Prefs::SetString(info.key, name);
    engine::Debug::Logf("{} item name {}", info.key, name);
}

void PurchaseManager::Unlock(ItemInfo& info) {
    if (info.locker) info.locker->SetActive(false);
}

void PurchaseManager::Lock(ItemInfo& info) {
    if (info.locker) info.locker->SetActive(true);
}

void PurchaseManager::CheckLockUnlock(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& obj : objects) {
        ItemInfo* info = obj ? obj->GetComponent<ItemInfo>() : nullptr;
        if (!info) continue;
        // Both directions are applied, so the locks come out right whatever state they were in
        // before.
        if (StoreManager::IsPurchased(obj->name))
            Unlock(*info);
        else
            Lock(*info);
    }
}

std::string PurchaseManager::GetLastSelectedItem(std::string_view key, std::string_view defaultItem) const {
    std::string stored = engine::Prefs::GetString(key);
    // The default is returned but not stored, unlike in GetCurrentItemId.
    return stored.empty() ? std::string(defaultItem) : stored;
}

ItemInfo* PurchaseManager::GetLastSelectedItem(const std::vector<engine::Ref<ItemInfo>>& infos,
                                               std::string_view key) const {
    const std::string stored = engine::Prefs::GetString(key);
    for (const auto& info : infos)
        if (info && info->gameObject()->name == stored) return info.get();
    // Without a match the first entry stands in, and it may itself be null.
    return infos.empty() ? nullptr : infos.front().get();
}

std::string PurchaseManager::GetCurrentItemId(std::string_view key, std::string_view defaultItem) {
    std::string stored = engine::Prefs::GetString(key);
    engine::Debug::Logf("ITEM ID {}", stored);
    if (!stored.empty()) return stored;
    // Writing the default back means later reads of this key find a stored choice.
    engine::Prefs::SetString(key, defaultItem);
    return std::string(defaultItem);
}

bool PurchaseManager::IsCharacterAvailable() const {
    // The cheap balance test comes first; the catalogue is searched only when the coins reach
    // kItemPrice.
    if (StoredCoins() < kItemPrice || !StoreManager::instance) return false;
    for (const auto& product : StoreManager::instance->nonConsumableProducts)
        if (!StoreManager::IsPurchased(product.id)) return true;
    return false;
}

float PurchaseManager::GetItemXPos(const ScrollRectSnap& scrollRectSnap, std::string_view id) {
    const auto& items = scrollRectSnap.items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->name == id) return -scrollRectSnap.padding.x * static_cast<float>(i);
    return 0;
}

ItemInfo* PurchaseManager::UnlockRandomCharacter(std::string_view path, std::string_view /*key*/) {
    // The list is a member reused between calls, so leftovers must be cleared before collecting.
    notPurchasedItemList.clear();
    if (StoreManager::instance)
        for (const auto& product : StoreManager::instance->nonConsumableProducts)
            if (!StoreManager::IsPurchased(product.id)) notPurchasedItemList.push_back(product.id);
    if (notPurchasedItemList.empty()) return nullptr;
    const std::string id =
        notPurchasedItemList[engine::Random::Range(0, static_cast<int>(notPurchasedItemList.size()))];
    // Buy is called before the template lookup, so a null result from here on does not mean that
    // no purchase was attempted.
    StoreManager::Buy(id);
    engine::Debug::Logf("UnlockRandomCharacter {}", id);
    // Path and id are joined without a separator, so the path must bring its own: "Items/" and
    // "hat" give "Items/hat".
    const std::string name = std::string(path) + id;
    if (!engine::Templates::Has(name)) {
        engine::Debug::LogWarningf("UnlockRandomCharacter: no template named '{}'", name);
        return nullptr;
    }
    engine::GameObject* resource = engine::Templates::Get(name);
    // The component belongs to the template itself; no copy is instantiated here.
    return resource ? resource->GetComponent<ItemInfo>() : nullptr;
}

}  // namespace game
