#pragma once
// Turns the primary pointer into UI events, once per frame in the Input phase. The topmost raycast target
// under the pointer receives the press (or its nearest ancestor with a handler); the press captures the
// pointer: drag and release go to the pressed object wherever the pointer is, and a click happens only when
// the pointer is released over the object that took the press.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class EventSystem : public Behaviour {
    ENGINE_COMPONENT(EventSystem)
public:
    // Movement in screen pixels from the press before a drag begins.
    int pixelDragThreshold = 10;
    // Presses on the same object within this many seconds count up clickCount.
    float doubleClickTime = 0.3f;

    // The scene's event system, or null.
    static EventSystem* current();
    // The scene's event system, created on an object "EventSystem" when there is none.
    static EventSystem* GetOrCreate();

    // Every UI hit at eventData.position, topmost first: canvases by sorting order (overlay above camera and
    // world space, then hierarchy order), within a canvas later siblings first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // The pointer is over a UI raycast target (as of this frame's Input phase).
    bool IsPointerOverGameObject() const;
    // The pointer as the event system last saw it.
    const PointerEventData& pointerData() const { return pointer_; }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = go; }
    // Forgets the press, drag and hover (handlers are not told); the scene-unload hook and tests use it.
    void ClearPointerState();

    // One frame of pointer processing (the Input-phase hook calls this on the current event system).
    void Process();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPress(PointerEventData& e, GameObject* over);
    void ProcessRelease(PointerEventData& e, GameObject* over);
    void ProcessDrag(PointerEventData& e);
    void HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnter);

    PointerEventData pointer_;
    bool hasPosition_ = false;
    Ref<GameObject> selected_;
};

}  // namespace engine
