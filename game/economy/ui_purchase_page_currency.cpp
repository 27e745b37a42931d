/*
 * Writes a balance to the registered second coin label and can trigger its animator; a missing
 * reference makes either call do nothing.
 */
#include "game/economy/ui_purchase_page_currency.h"

#include <string>

namespace game {

void UIPurchasePageCurrency::UpdateCurrency(int balance) {
    if (Instance && Instance->currencyText) Instance->currencyText->text = std::to_string(balance);
}

void UIPurchasePageCurrency::NotEnoughCurrency() {
    if (Instance && Instance->anim) Instance->anim->SetTrigger("triggerNotEnoughRuby");
}

}  // namespace game
