/*
 * Connects an item on the purchase page to the store: at start its lock is set from ownership, and
 * a press passes the item to the PurchaseManager.
 */
#include "game/economy/item_info.h"

#include "game/economy/purchase_manager.h"
#include "game/economy/store_manager.h"

namespace game {

void ItemInfo::Select() {
    if (!PurchaseManager::Instance) {
        engine::Debug::LogErrorf("ItemInfo: '{}' selected without a PurchaseManager in the scene",
                                 gameObject()->name);
        return;
    }
    // Passing false lets the manager try to buy an item that is not owned.
    PurchaseManager::Instance->Select(this, false);
}

void ItemInfo::OnStart() {
    if (!locker) {
        engine::Debug::LogWarningf("ItemInfo: '{}' has no lock overlay", gameObject()->name);
        return;
    }
    locker->SetActive(!StoreManager::IsPurchased(gameObject()->name));
}

}  // namespace game
