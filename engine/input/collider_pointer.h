#pragma once
// The primary pointer over 3D colliders, seen through the main camera. A press that no UI raycast target
// takes goes to the collider under the pointer: its object's live behaviours get OnMouseDown, then
// OnMouseDrag every frame while the button is held and OnMouseUp on release, wherever the pointer is by then.
#include "engine/core/game_object.h"

namespace engine {

class ColliderPointer {
public:
    // Installs the Input-phase hook (after UI events); Input::EnsureInstalled calls it.
    static void EnsureInstalled();
    // One frame of collider pointer events (the hook calls this).
    static void Process();
    // The object holding the current press, or null.
    static GameObject* pressedObject();
    // Forgets the press without telling anyone (scene unload, tests).
    static void Clear();
};

}  // namespace engine
