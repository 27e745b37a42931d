#pragma once
// A hold button for trying input out: its label says "firing" while the pointer is held on it and
// "not firing" once it is let go.
#include "engine/core/core.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace game {

class CustomButton : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
    ENGINE_COMPONENT(CustomButton)
public:
    bool pointerDown = false;          // held on the button
    float pointerDownTimer = 0;        // kept for the inspector; nothing reads or writes it
    engine::Ref<engine::Text> text;    // the label that shows the state
    engine::UIEvent<> onClickAndHold;  // never raised

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace game
