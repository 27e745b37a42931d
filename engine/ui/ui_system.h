#pragma once
// The UI's place in the frame: canvas sizes and layout before the pointer is dispatched, pointer events in
// the Input phase, layout again before rendering, and per-scene state cleared when a scene unloads.
namespace engine {

class UISystem {
public:
    // Installs the UI hooks (idempotent). Canvases, raycasters, event systems and sticks call it when
    // created.
    static void EnsureInstalled();
    // Scale factors, screen-space root rectangles, layout groups and size fitters of every live canvas.
    static void UpdateCanvases();
    // One frame of UI pointer events: creates the scene's event system when a raycaster needs one.
    static void DispatchPointer();
};

}  // namespace engine
