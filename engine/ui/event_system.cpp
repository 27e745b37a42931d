/*
 * Polls the mouse once per Process call and turns position and left-button changes into handler
 * calls on UI objects. A raycast picks the topmost object, then press, release, hover and drag
 * steps run in that order on one shared PointerEventData, which carries the captured press and
 * drag targets from frame to frame. One static slot names the active instance; others return from
 * Process at once.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Returned by reference so that callers can both read and replace the active instance.
Ref<EventSystem>& Current() {
    static Ref<EventSystem> current;
    return current;
}

// Climbs from a to the first object that b's transform is a child of, which is their nearest
// shared ancestor. Null when either is missing or they sit in separate trees.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        if (b->transform()->IsChildOf(t)) return t->gameObject();
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    return Current().get();
}

EventSystem* EventSystem::GetOrCreate() {
    if (EventSystem* es = Current().get()) return es;
    GameObject* go = GameObject::Create("EventSystem");
    EventSystem* es = go->AddComponent<EventSystem>();
    if (!Current()) Current() = es;  // the object may be inactive while a scene is being built
    return es;
}

void EventSystem::OnCreate() {
    UISystem::EnsureInstalled();
}

void EventSystem::OnEnable() {
    if (!Current()) {
        Current() = this;
    } else if (Current().get() != this) {
        Debug::LogWarningf("EventSystem on '{}': the scene already has one ('{}'); this one stays idle",
                           gameObject()->name, Current()->gameObject()->name);
    }
}

// The check keeps an idle duplicate from clearing the slot of the active instance when it is
// disabled.
void EventSystem::OnDisable() {
    if (Current().get() == this) Current() = nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    for (GraphicRaycaster* raycaster : GraphicRaycaster::All()) raycaster->Raycast(eventData, results);
    // The pointer is raycast every frame and mostly hits nothing: order the canvases only for hits.
    if (results.empty()) return;
    // A canvas's index in this list becomes its rank, a higher index being nearer the viewer. Hits
    // whose canvas is not listed get -1 and sort below the others.
    const std::vector<Canvas*> order = Canvas::SortedCanvases();
    for (RaycastResult& r : results) {
        Canvas* c = r.module ? r.module->canvas() : nullptr;
        Canvas* sorting = c ? c->sortingCanvas() : nullptr;
        auto it = std::find(order.begin(), order.end(), sorting);
        r.sortingRank = it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }
    // Rank decides first, then greater depth, then smaller distance. The stable sort leaves full
    // ties in the order the raycasters reported them.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingRank != b.sortingRank) return a.sortingRank > b.sortingRank;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.distance < b.distance;
    });
    // A graphic seen by two raycasters (a nested canvas with its own) is reported once.
    std::vector<RaycastResult> unique;
    // Runs after the sort, so the entry kept for an object is its topmost one.
    for (RaycastResult& r : results) {
        bool seen = std::any_of(unique.begin(), unique.end(), [&](const RaycastResult& u) {
            return u.gameObject.get() == r.gameObject.get();
        });
        if (!seen) unique.push_back(r);
    }
    results.swap(unique);
}

bool EventSystem::IsPointerOverGameObject() const {
    return static_cast<bool>(pointer_.pointerCurrentRaycast.gameObject);
}

void EventSystem::ClearPointerState() {
    pointer_ = PointerEventData{};
    // Makes the next Process take the mouse position as its starting point, giving a zero delta.
    hasPosition_ = false;
    selected_ = nullptr;
}

void EventSystem::Process() {
    if (!isActiveAndEnabled() || Current().get() != this) return;
    PointerEventData& e = pointer_;
    const Vector2 position = Input::mousePosition().xy();
    // Without this seed the first delta would be measured from the default position: a pointer
    // first seen at (300, 200) would appear to have jumped there.
    if (!hasPosition_) {
        e.position = position;
        hasPosition_ = true;
    }
    e.Reset();
    e.delta = position - e.position;
    e.position = position;
    e.button = PointerEventData::InputButton::Left;
    e.scrollDelta = Vector2(0, 0);

    std::vector<RaycastResult> hits;
    RaycastAll(e, hits);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = e.pointerCurrentRaycast.gameObject.get();

    // Press comes before release so that both in one frame still make a click. ProcessRelease
    // updates the hover itself, so the general update is skipped on that frame. Drag runs last and
    // finds no drag target once the release has cleared it.
    if (Input::GetMouseButtonDown(0)) ProcessPress(e, over);
    if (Input::GetMouseButtonUp(0)) ProcessRelease(e, over);
    if (!Input::GetMouseButtonUp(0)) HandlePointerExitAndEnter(e, over);
    ProcessDrag(e);
}

void EventSystem::ProcessPress(PointerEventData& e, GameObject* over) {
    e.eligibleForClick = true;
    e.delta = Vector2(0, 0);
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    // Hover is brought up to date first, so an object receives its enter event before its
    // pointer-down.
    HandlePointerExitAndEnter(e, over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, e, ExecuteEvents::pointerDownHandler);
    // An object that handles only clicks must still capture the press, or the release would find
    // no press target to click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime;
    // clickTime still holds the previous press here, so the test must precede its update. With a
    // limit of 0.3, presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2, 1.
    if (pressed && pressed == e.lastPress.get() && now - e.clickTime < doubleClickTime)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;
    e.SetPointerPress(pressed);
    e.rawPointerPress = over;

    // Found separately from the press target, so a button inside a scroll view can take the press
    // while the view takes the drag.
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (e.pointerDrag) ExecuteEvents::Execute(e.pointerDrag.get(), e, ExecuteEvents::initializePotentialDrag);
}

// Sends pointer-up, then a click or a drop, then end-drag. The drop goes out while pointerDrag and
// dragging are still set, so its handler can read what was dragged.
void EventSystem::ProcessRelease(PointerEventData& e, GameObject* over) {
    ExecuteEvents::Execute(e.pointerPress.get(), e, ExecuteEvents::pointerUpHandler);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // The click handler is looked up again under the pointer and must be the captured object; a
    // release elsewhere, or after a drag took over the press, gives no click.
    if (e.pointerPress && e.pointerPress.get() == clickHandler && e.eligibleForClick)
        ExecuteEvents::Execute(e.pointerPress.get(), e, ExecuteEvents::pointerClickHandler);
    else if (e.pointerDrag && e.dragging)
        ExecuteEvents::ExecuteHierarchy(over, e, ExecuteEvents::dropHandler);
    e.eligibleForClick = false;
    e.SetPointerPress(nullptr);
    e.rawPointerPress = nullptr;
    if (e.pointerDrag && e.dragging)
        ExecuteEvents::Execute(e.pointerDrag.get(), e, ExecuteEvents::endDragHandler);
    e.dragging = false;
    e.pointerDrag = nullptr;
    if (over != e.pointerEnter.get()) {
        // Leaves the whole old chain, then enters the new one from scratch, shared ancestors
        // included.
        HandlePointerExitAndEnter(e, nullptr);
        HandlePointerExitAndEnter(e, over);
    }
}

void EventSystem::ProcessDrag(PointerEventData& e) {
    if (!e.pointerDrag || !e.IsPointerMoving()) return;
    if (!e.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Measures the total distance from the press, not this frame's movement, and compares
        // squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
        // and starts the drag.
        if (!e.useDragThreshold || (e.pressPosition - e.position).sqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute(e.pointerDrag.get(), e, ExecuteEvents::beginDragHandler);
            e.dragging = true;
        }
    }
    // Tests pointerDrag again because the begin-drag handler may have destroyed the object.
    if (!e.dragging || !e.pointerDrag) return;
    if (e.pointerPress.get() != e.pointerDrag.get()) {
        // The drag belongs to another object (a scroll view under a button): the button is released
        // unclicked.
        ExecuteEvents::Execute(e.pointerPress.get(), e, ExecuteEvents::pointerUpHandler);
        e.eligibleForClick = false;
        e.SetPointerPress(nullptr);
        e.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute(e.pointerDrag.get(), e, ExecuteEvents::dragHandler);
}

// Moves the hover to newEnter, sending exits from the old object upward and enters from the new
// one upward, both stopping below their common ancestor. Going from A/B/C to A/D exits C and B,
// enters D and leaves A alone. A null newEnter exits everything.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnter) {
    if (!newEnter || !e.pointerEnter) {
        // Iterates over a copy because handlers receive the event data by reference and could
        // change the list.
        auto hovered = e.hovered;
        for (auto& h : hovered) ExecuteEvents::Execute(h.get(), e, ExecuteEvents::pointerExitHandler);
        e.hovered.clear();
        if (!newEnter) {
            e.pointerEnter = nullptr;
            return;
        }
    }
    if (e.pointerEnter && e.pointerEnter.get() == newEnter) return;
    GameObject* common = FindCommonRoot(e.pointerEnter.get(), newEnter);
    if (GameObject* old = e.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && common->transform() == t) break;
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute(go, e, ExecuteEvents::pointerExitHandler);
            // Also drops entries whose objects have been destroyed.
            e.hovered.erase(std::remove_if(e.hovered.begin(), e.hovered.end(),
                                           [go](const Ref<GameObject>& h) { return !h || h.get() == go; }),
                            e.hovered.end());
        }
    }
    // Set before the enter handlers run, so they already see the new object as pointerEnter.
    e.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t; t = t->parent()) {
        if (common && common->transform() == t) break;
        ExecuteEvents::Execute(t->gameObject(), e, ExecuteEvents::pointerEnterHandler);
        e.hovered.push_back(Ref<GameObject>(t->gameObject()));
    }
}

}  // namespace engine
