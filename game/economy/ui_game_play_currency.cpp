/*
 * Writes a coin balance to the registered label, or does nothing without one.
 */
#include "game/economy/ui_game_play_currency.h"

#include <string>

namespace game {

void UIGamePlayCurrency::UpdateCurrency(int balance) {
    if (Instance && Instance->currencyText) Instance->currencyText->text = std::to_string(balance);
}

}  // namespace game
