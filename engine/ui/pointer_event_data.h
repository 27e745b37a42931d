#pragma once
// What the event system knows about the pointer: where it is, what it pressed, what it drags. One instance
// per pointer lives in the event system and is passed to every handler by reference.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {

class GraphicRaycaster;

// One hit of a UI raycast.
struct RaycastResult {
    Ref<GameObject> gameObject;    // the graphic's object
    Ref<GraphicRaycaster> module;  // the raycaster that found it
    float distance = 0;            // along the pointer ray, world units
    int depth = 0;                 // draw index within its canvas (higher is on top)
    int sortingOrder = 0;          // of its sorting canvas
    int sortingRank = 0;           // position of its canvas among all canvases, back to front
    Vector3 worldPosition;         // hit point in world space
    Vector2 screenPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

class PointerEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;  // -1: the primary mouse button or first touch
    InputButton button = InputButton::Left;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // movement since the last frame
    Vector2 pressPosition;  // where the current press started
    Vector2 scrollDelta;
    float clickTime = 0;  // unscaled time of the last press
    int clickCount = 0;   // presses in a row on the same object
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // an initialise-potential-drag handler may switch the threshold off

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press (it receives up and click)
    Ref<GameObject> lastPress;        // the previous pointerPress
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press, handler or not
    Ref<GameObject> pointerDrag;      // the object being dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    // A handler may mark the event used; dispatch goes on, but later handlers can test it.
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }
    // Keeps lastPress when the pressed object changes.
    void SetPointerPress(GameObject* go) {
        if (pointerPress.get() == go) return;
        lastPress = pointerPress;
        pointerPress = go;
    }

private:
    bool used_ = false;
};

}  // namespace engine
