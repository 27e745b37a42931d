#pragma once
// Item ownership and coin balance, kept in the preferences store. The scene's StoreManager holds the
// catalogue; the operations are static and work from anywhere.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "game/economy/non_consumable_product.h"

namespace game {

class StoreManager : public engine::Component {
    ENGINE_COMPONENT(StoreManager)
public:
    using PurchaseComplete = std::function<void(const std::string& id, bool success)>;

    static constexpr std::string_view DEFAULT_VIRTUAL_CURENCY = "VIRTUAL_CURRENCY";

    // The scene's store; the first one created wins while it lives.
    static inline engine::Ref<StoreManager> instance;
    // Raised after every grant and purchase with the item id and whether it succeeded. Process-wide:
    // a subscriber owned by a scene object subscribes with that owner (or removes itself) before it goes.
    static inline engine::Event<const std::string&, bool> OnPurchaseComplete;

    std::vector<NonConsumableProduct> nonConsumableProducts;  // catalogue, in designer order
    std::vector<VirtualCurrency> currencies;                  // nothing reads it

    // Owned: a REAL catalogue entry with this id exists, or the stored integer under id is exactly 1.
    static bool IsPurchased(const std::string& id);
    // Adds amount to the stored integer under id (saturating) and raises OnPurchaseComplete(id, true).
    static void GiveProduct(const std::string& id, int amount);
    // The stored balance under id (0 when absent, of another kind or below 0; a bad value is logged once).
    static int GetBalance(const std::string& id);
    // Buys the first VIRTUAL catalogue entry with this id when its currency covers the price, behind the
    // busy overlay; raises OnPurchaseComplete(id, success). An id without such an entry changes nothing.
    static void Buy(const std::string& id);

protected:
    void OnCreate() override;
};

}  // namespace game
