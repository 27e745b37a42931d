#pragma once
// Base of interactive controls: the interactable switch and the colour tint of a target graphic by state
// (normal, highlighted while the pointer is over it, pressed, disabled).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/event_interfaces.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color selectedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // the tinted graphic; the graphic on the same object when left empty

    bool interactable() const { return interactable_; }
    // Changes the tint at once; a non-interactable control ignores the pointer.
    void SetInteractable(bool value);
    // Live and interactable.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateTint();

    bool pointerDown_ = false;
    bool pointerInside_ = false;

private:
    bool interactable_ = true;
};

}  // namespace engine
