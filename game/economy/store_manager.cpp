#include "game/economy/store_manager.h"

#include <limits>

#include "engine/prefs/prefs.h"
#include "game/economy/loader_service.h"
#include "game/foundation/stored_int_reader.h"

namespace game {
namespace {

// Grants never wrap around: a huge reward stops at the largest storable number.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// Shared by every economy read, so a bad stored value is reported once whichever door reads it.
StoredIntReader& StoredValues() {
    static StoredIntReader reader("StoreManager");
    return reader;
}

// A balance is never below 0; an item's integer may hold any number (only 1 means owned).
int ReadStored(const std::string& id, bool balance) {
    return StoredValues().Read(id, 0, balance ? 0 : std::numeric_limits<int>::min());
}

}  // namespace

void StoreManager::OnCreate() {
    if (!instance) instance = this;
}

bool StoreManager::IsPurchased(const std::string& id) {
    if (instance) {
        for (const auto& product : instance->nonConsumableProducts)
            if (product.id == id && product.currencyType == CurrencyType::REAL) return true;
    }
    return ReadStored(id, false) == 1;
}

void StoreManager::GiveProduct(const std::string& id, int amount) {
    const int stored = ReadStored(id, id == DEFAULT_VIRTUAL_CURENCY);
    const int sum = SaturatingAdd(stored, amount);
    if (sum != static_cast<long long>(stored) + amount)
        engine::Debug::LogWarningf("StoreManager: grant of {} to '{}' capped at {}", amount, id, sum);
    engine::Prefs::SetInt(id, sum);
    OnPurchaseComplete.Invoke(id, true);
}

int StoreManager::GetBalance(const std::string& id) {
    return ReadStored(id, true);
}

void StoreManager::Buy(const std::string& id) {
    if (!instance || !LoaderService::Instance) {
        engine::Debug::LogErrorf("StoreManager: cannot buy '{}': no {} in the scene", id,
                                 !instance ? "StoreManager" : "LoaderService");
        OnPurchaseComplete.Invoke(id, false);
        return;
    }
    LoaderService::Instance->Show();

    const NonConsumableProduct* entry = nullptr;
    for (const auto& product : instance->nonConsumableProducts) {
        if (product.id == id && product.currencyType == CurrencyType::VIRTUAL) {
            entry = &product;
            break;
        }
    }
    if (!entry) {
        if (LoaderService::Instance) LoaderService::Instance->Hide();
        return;
    }

    // Copied: a subscriber of the event below might change the catalogue.
    const std::string productId = entry->id;
    const std::string key =
        entry->virtualCurrencyID.empty() ? std::string(DEFAULT_VIRTUAL_CURENCY) : entry->virtualCurrencyID;
    const int price = entry->price;
    const int balance = ReadStored(key, true);
    bool success = false;
    if (balance >= price) {
        engine::Prefs::Batch batch;  // ownership and payment land together
        engine::Prefs::SetInt(productId, 1);
        engine::Prefs::SetInt(key, balance - price);
        success = true;
    }
    if (LoaderService::Instance) LoaderService::Instance->Hide();
    OnPurchaseComplete.Invoke(productId, success);
}

}  // namespace game
