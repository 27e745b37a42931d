/*
 * Offers a setter for the link that BossCommonView::OnCreate writes directly.
 */
#include "game/combat/boss_score_handler.h"

#include "game/combat/boss_common_view.h"

namespace game {

void BossScoreHandler::InitializeBossCommonView(BossCommonView* bCView) {
    bossCommonView = bCView;
}

}  // namespace game
