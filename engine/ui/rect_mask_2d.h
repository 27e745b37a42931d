#pragma once
// Clips the graphics below this element to its rectangle, for drawing and for pointer hits.
#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace engine {

class Graphic;

class RectMask2D : public Behaviour {
    ENGINE_COMPONENT(RectMask2D)
public:
    // The intersection of the screen rectangles of every live mask above the graphic (its own object
    // included); false when no mask applies. Only meaningful on screen-space canvases.
    static bool ScreenClipRect(const Graphic* graphic, Rect& out);
    // The screen point lies inside every live mask above the graphic.
    static bool PassesClipping(const Graphic* graphic, Vector2 screen);
};

// Like RectMask2D (clipping by the rectangle); the mask's own graphic can be hidden while it still takes
// hits.
class Mask : public Behaviour {
    ENGINE_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
