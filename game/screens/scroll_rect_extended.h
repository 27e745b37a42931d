#pragma once
// A scroll view that hands drags across its own scroll axis to the scroll views above it, so that a
// horizontal list inside a vertical list (or the reverse) scrolls the one the finger moves along.
#include "engine/ui/execute_events.h"
#include "engine/ui/scroll_rect.h"

namespace game {

class ScrollRectExtended : public engine::ScrollRect {
    ENGINE_COMPONENT(ScrollRectExtended)
public:
    bool routeToParent = false;  // the current drag belongs to the ancestors

    // Passed to every ancestor's handler first, then handled here.
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    // Decides, from the first movement, whether the drag is ours or the ancestors'.
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    // Calls method on every component of every ancestor, from the direct parent up, that handles it.
    template <typename H>
    void ToAncestors(engine::PointerEventData& eventData, engine::EventMethod<H> method);
};

}  // namespace game
