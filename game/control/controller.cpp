/*
 * Claims the scene's registry slot when the component is created.
 */
#include "game/control/controller.h"

namespace game {

void Controller::OnCreate() {
    if (!self) self = this;
}

}  // namespace game
