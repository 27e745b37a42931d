#pragma once
// Manual dispatch of pointer events: to every handler on one object, or to the nearest object up the
// hierarchy that has a handler. Handlers are active, enabled behaviours (or plain components) implementing
// the interface.
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

template <typename Handler>
using EventMethod = void (Handler::*)(PointerEventData&);

namespace ExecuteEvents {

inline constexpr EventMethod<IPointerEnterHandler> pointerEnterHandler =
    &IPointerEnterHandler::OnPointerEnter;
inline constexpr EventMethod<IPointerExitHandler> pointerExitHandler = &IPointerExitHandler::OnPointerExit;
inline constexpr EventMethod<IPointerDownHandler> pointerDownHandler = &IPointerDownHandler::OnPointerDown;
inline constexpr EventMethod<IPointerUpHandler> pointerUpHandler = &IPointerUpHandler::OnPointerUp;
inline constexpr EventMethod<IPointerClickHandler> pointerClickHandler =
    &IPointerClickHandler::OnPointerClick;
inline constexpr EventMethod<IInitializePotentialDragHandler> initializePotentialDrag =
    &IInitializePotentialDragHandler::OnInitializePotentialDrag;
inline constexpr EventMethod<IBeginDragHandler> beginDragHandler = &IBeginDragHandler::OnBeginDrag;
inline constexpr EventMethod<IDragHandler> dragHandler = &IDragHandler::OnDrag;
inline constexpr EventMethod<IEndDragHandler> endDragHandler = &IEndDragHandler::OnEndDrag;
inline constexpr EventMethod<IDropHandler> dropHandler = &IDropHandler::OnDrop;

namespace detail {
template <typename Handler>
bool ShouldSend(Component* c) {
    if (!ComponentCast<Handler>(c)) return false;
    if (auto* b = ComponentCast<Behaviour>(c)) return b->isActiveAndEnabled();
    return c->gameObject() && c->gameObject()->activeInHierarchy();
}
}  // namespace detail

// True when some component on go would receive the event.
template <typename Handler>
bool CanHandleEvent(GameObject* go) {
    if (!go) return false;
    for (auto& c : go->components())
        if (detail::ShouldSend<Handler>(c.get())) return true;
    return false;
}

// Calls the method on every handler of target, in component order; true when there was at least one.
// Handlers destroyed by an earlier handler of the same call are skipped.
template <typename Handler>
bool Execute(GameObject* target, PointerEventData& eventData, EventMethod<Handler> method) {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (detail::ShouldSend<Handler>(c.get())) handlers.push_back(Ref<Component>(c.get()));
    for (auto& h : handlers) {
        if (!h || !detail::ShouldSend<Handler>(h.get())) continue;
        (ComponentCast<Handler>(h.get())->*method)(eventData);
    }
    return !handlers.empty();
}

// Executes on root or the nearest ancestor that handles the event; returns the object that handled it.
template <typename Handler>
GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& eventData, EventMethod<Handler> method) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (Execute<Handler>(go, eventData, method)) return go;
    }
    return nullptr;
}

// root or its nearest ancestor that would handle the event, or null.
template <typename Handler>
GameObject* GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
        if (CanHandleEvent<Handler>(t->gameObject())) return t->gameObject();
    return nullptr;
}

}  // namespace ExecuteEvents
}  // namespace engine
