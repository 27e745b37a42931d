#pragma once
// The driver's hands: pointer presses, moves and releases and keys, queued into the engine's input queue
// exactly as the window pump queues a person's. Nothing else of the game is touched.
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace app::autoplay {

class InputInjector {
public:
    // The primary pointer goes down at a screen point (pixels, origin bottom-left).
    void Press(engine::Vector2 screen);
    // The pointer moves to a screen point (a drag while it is down).
    void MoveTo(engine::Vector2 screen);
    // The primary pointer comes up where it is.
    void Release();
    void Key(engine::KeyCode key, bool down);

    bool isDown() const { return down_; }
    engine::Vector2 pointer() const { return pointer_; }

private:
    bool down_ = false;
    engine::Vector2 pointer_{0, 0};
};

}  // namespace app::autoplay
