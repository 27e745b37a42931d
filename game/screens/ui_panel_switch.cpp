/*
 * Switches the assigned panel on or off; without one, nothing happens.
 */
#include "game/screens/ui_panel_switch.h"

namespace game {

void UIPanelSwitch::Show() {
    if (panel) panel->SetActive(true);
}

void UIPanelSwitch::Hide() {
    if (panel) panel->SetActive(false);
}

}  // namespace game
