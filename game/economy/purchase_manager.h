#pragma once
// What selecting a purchase-page item means: an owned item becomes its list's chosen item, one not owned is
// bought when the balance holds the item price; every completed selection is announced on OnSelectItem.
// It also grants the starter character and stick, and refreshes both coin labels after every grant and
// purchase.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

namespace game {

class ItemInfo;
class ScrollRectSnap;

class PurchaseManager : public engine::Behaviour {
    ENGINE_COMPONENT(PurchaseManager)
public:
    using OnSelect = engine::Event<ItemInfo&, bool>;

    // The scene's manager; the first one created wins while it lives.
    static inline engine::Ref<PurchaseManager> Instance;
    // Raised with the item and whether the coins were too few, after every selection that was not ignored.
    // Process-wide: subscribers remove themselves when disabled.
    static inline OnSelect OnSelectItem;

    static constexpr std::string_view last_player_saved = "last_player_saved_";  // nothing reads it
    static constexpr int kItemPrice = 100;  // every character and stick costs this
    static constexpr std::string_view kStarterCharacter = "char0";
    static constexpr std::string_view kStarterStick = "stick0";

    std::vector<std::string> notPurchasedItemList;  // scratch list of catalogue ids not owned

    // Selects info's item: an owned one becomes its list's choice; one not owned is bought unless
    // ignoreBuying (then nothing happens at all). Announces the result on OnSelectItem.
    void Select(ItemInfo* info, bool ignoreBuying);
    // Handler of the store's purchase event: both coin labels show the stored balance.
    void OnPurchaseComplete(const std::string& id, bool success);
    // Stores info's object name under info.key.
    void SetLastSelectedItem(ItemInfo& info);
    void Unlock(ItemInfo& info);
    void Lock(ItemInfo& info);

    // Unlocks the owned items among objects and locks the others.
    void CheckLockUnlock(const std::vector<engine::Ref<engine::GameObject>>& objects);
    // The id stored under key, or defaultItem when none is.
    std::string GetLastSelectedItem(std::string_view key, std::string_view defaultItem) const;
    // The first item named like the id stored under key; the first item when none is (null when empty).
    ItemInfo* GetLastSelectedItem(const std::vector<engine::Ref<ItemInfo>>& infos,
                                  std::string_view key) const;
    // The id stored under key; stores and returns defaultItem when none is.
    std::string GetCurrentItemId(std::string_view key, std::string_view defaultItem);
    // Whether the balance buys an item and some catalogue item is still to buy.
    bool IsCharacterAvailable() const;
    // The content x that brings scrollRectSnap's first item named id to its start: minus its padding x
    // times the item's index; 0 when no item is named id.
    static float GetItemXPos(const ScrollRectSnap& scrollRectSnap, std::string_view id);
    // Buys one catalogue entry not owned, picked at random, and gives the ItemInfo of the template named
    // path + its id (null when no such template or it has none). Buys nothing when everything is owned.
    ItemInfo* UnlockRandomCharacter(std::string_view path, std::string_view key);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Grants the starter character and stick where not owned.
    void OnStart() override;

private:
    engine::Event<const std::string&, bool>::Id subscription_ = 0;  // on the store's event while enabled
};

}  // namespace game
