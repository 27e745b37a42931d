#pragma once
// The layout pass: walks every canvas top-down and lets each layout controller (size fitters first, then
// layout groups) place its own rectangle or its children's. Runs before pointer dispatch and before
// rendering.
namespace engine {

class RectTransform;

// Implemented by components that size or place rectangles in the layout pass.
struct ILayoutController {
    virtual ~ILayoutController() = default;
    // 0 sizes its own rectangle (size fitters), 1 places children (layout groups).
    virtual int layoutStage() const = 0;
    virtual void SetLayout() = 0;
};

class LayoutRebuilder {
public:
    // Runs the layout pass under every live root canvas.
    static void RebuildAll();
    // Runs the layout pass for rect and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
