/*
 * Stores the robot hub it is handed, replacing any earlier one.
 */
#include "game/combat/score_handler.h"

#include "game/combat/common_view.h"

namespace game {

void ScoreHandler::InitializeCommonView(CommonView* cView) {
    commonView = cView;
}

}  // namespace game
