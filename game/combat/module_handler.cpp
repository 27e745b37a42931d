/*
 * Keeps the robot view it is given, replacing any earlier one.
 */
#include "game/combat/module_handler.h"

#include "game/combat/common_view.h"

namespace game {

void ModuleHandler::InitializeCommonView(CommonView* cView) {
    commonView = cView;
}

}  // namespace game
