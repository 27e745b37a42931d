#pragma once
// Turns the window's events into the engine's: the one pointer (mouse or first finger), key codes,
// pause on focus changes, the screen size on resizes, and quit on a close request.
#include <cstdint>

#include "engine/math/math.h"

namespace render {

class Window;

class InputPump {
public:
    explicit InputPump(Window& window) : window_(window) {}
    // Handles every pending event; call once a frame before the engine's tick.
    void Pump();

private:
    engine::Vector2 MouseToScreen(int x, int y) const;
    engine::Vector2 FingerToScreen(float x, float y) const;
    void PointerButton(int button, bool down, engine::Vector2 screen);

    Window& window_;
    int64_t finger_ = -1;  // the finger that is the pointer, or -1
};

}  // namespace render
