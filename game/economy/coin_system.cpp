/*
 * Reads and writes the balance under the store's currency key and keeps no copy, so code using
 * that key shares one value.
 */
#include "game/economy/coin_system.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "game/economy/store_manager.h"

namespace game {

CoinSystem& CoinSystem::Instance() {
    // The constructor is private, so std::make_unique could not call it.
    if (!_instance) _instance.reset(new CoinSystem());
    return *_instance;
}

int CoinSystem::Coins() const {
    return StoreManager::GetBalance(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY));
}

void CoinSystem::Coins(int value) {
    engine::Prefs::SetInt(StoreManager::DEFAULT_VIRTUAL_CURENCY, value);
}

}  // namespace game
