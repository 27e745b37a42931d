/*
 * Tracks whether the pointer is over a control and whether the left button is held on it, and
 * turns that into a tint for a graphic. Pointer handlers and the interactable switch only change
 * flags; one shared method then picks the colour, so code that changes a flag must call it.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

// The pointer flags are not copied, so a copy made during a press starts unpressed.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) pointerDown_ = false;
    UpdateTint();
}

void Selectable::OnCreate() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateTint();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    // White removes the tint altogether, whereas UpdateTint would apply normalColor.
    if (transition == Transition::ColorTint && targetGraphic) targetGraphic->transitionTint = Color::white();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    pointerDown_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateTint();
}

void Selectable::UpdateTint() {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color c = colors.normalColor;
    // Disabled wins over the pointer states. Pressed also needs the pointer inside, so sliding off
    // while holding shows the normal colour and sliding back shows pressed again.
    if (!interactable_)
        c = colors.disabledColor;
    else if (pointerDown_ && pointerInside_)
        c = colors.pressedColor;
    else if (pointerInside_)
        c = colors.highlightedColor;
    targetGraphic->transitionTint = c * colors.colorMultiplier;
}

}  // namespace engine
