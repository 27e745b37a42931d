/*
 * Decides once per drag who gets it and keeps that choice in routeToParent. OnBeginDrag sets it,
 * OnDrag follows it, and OnEndDrag uses it a last time before clearing it, so the same receiver
 * gets the drag from start to end.
 */
#include "game/screens/scroll_rect_extended.h"

#include <cmath>

#include "engine/ui/execute_events.h"

namespace game {

template <typename H>
void ScrollRectExtended::ToAncestors(engine::PointerEventData& eventData, engine::EventMethod<H> method) {
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        engine::ExecuteEvents::Execute(t->gameObject(), eventData, method);
}

void ScrollRectExtended::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    // Ancestors are prepared as well, since whose drag this will be is settled later, in
    // OnBeginDrag.
    ToAncestors(eventData, engine::ExecuteEvents::initializePotentialDrag);
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollRectExtended::OnBeginDrag(engine::PointerEventData& eventData) {
    const float dx = std::abs(eventData.delta.x), dy = std::abs(eventData.delta.y);
    // With only horizontal off, dx 8 and dy 3 go to the ancestors, while dx 3 and dy 8 stay here.
    // Equal distances stay too, as both tests are strict.
    routeToParent = (!horizontal && dx > dy) || (!vertical && dx < dy);
    if (routeToParent)
        ToAncestors(eventData, engine::ExecuteEvents::beginDragHandler);
    else
        ScrollRect::OnBeginDrag(eventData);
}

void ScrollRectExtended::OnDrag(engine::PointerEventData& eventData) {
    if (routeToParent)
        ToAncestors(eventData, engine::ExecuteEvents::dragHandler);
    else
        ScrollRect::OnDrag(eventData);
}

void ScrollRectExtended::OnEndDrag(engine::PointerEventData& eventData) {
    if (routeToParent)
        ToAncestors(eventData, engine::ExecuteEvents::endDragHandler);
    else
        ScrollRect::OnEndDrag(eventData);
    routeToParent = false;
}

}  // namespace game
