/*
 * Pointer events set the flag and the label together; without a label the flag still changes.
 */
#include "game/foundation/custom_button.h"

namespace game {

void CustomButton::OnPointerDown(engine::PointerEventData&) {
    if (text) text->text = "firing";
    pointerDown = true;
}

void CustomButton::OnPointerUp(engine::PointerEventData&) {
    if (text) text->text = "not firing";
    pointerDown = false;
}

}  // namespace game
