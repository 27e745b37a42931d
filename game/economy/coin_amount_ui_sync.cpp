/*
 * Copies the stored balance into the label on every update; an unset label is skipped.
 */
#include "game/economy/coin_amount_ui_sync.h"

#include <string>

#include "game/economy/coin_system.h"

namespace game {

void CoinAmountUISync::OnUpdate() {
    if (m_CoinAmountTxt) m_CoinAmountTxt->text = std::to_string(CoinSystem::Instance().Coins());
}

}  // namespace game
