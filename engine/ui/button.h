#pragma once
// A clickable control: onClick runs when the pointer is released over the button that took the press.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    using ButtonClickedEvent = UIEvent<>;
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Runs onClick as a click would (ignored while not interactable or not live).
    void Press();
};

}  // namespace engine
