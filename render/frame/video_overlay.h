#pragma once
// The desktop stand-in of a rewarded video: a dark screen over the game with the seconds left in large
// digits, a bar running down, and a close box in the top-right corner.
#include "engine/math/math.h"
#include "render/frame/draw_list.h"

namespace render {

class VideoOverlay {
public:
    // Appends the overlay as screen batches for a width x height screen. `totalSeconds` sizes the bar
    // (0 or less: the bar is full).
    static void Add(DrawList& frame, int width, int height, float remainingSeconds, float totalSeconds);
    // The close box in screen pixels (origin bottom-left), for the input pump's hit test.
    static engine::Rect CloseBox(int width, int height);
};

}  // namespace render
