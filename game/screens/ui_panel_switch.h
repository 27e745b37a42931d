#pragma once
// Shows and hides one panel from button bindings: the page's buttons that open a panel it hosts (the gift
// box, the video offer) and the panel's own buttons and events that close it again.
#include "engine/core/core.h"

namespace game {

class UIPanelSwitch : public engine::Behaviour {
    ENGINE_COMPONENT(UIPanelSwitch)
public:
    engine::Ref<engine::GameObject> panel;  // the panel switched

    // Switches the panel on.
    void Show();
    // Switches the panel off.
    void Hide();
};

}  // namespace game
