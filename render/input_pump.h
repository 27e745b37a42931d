#pragma once
// Turns the window's events into the engine's: the one pointer (mouse or first finger), key codes,
// pause on focus changes, the screen size on resizes, and quit on a close request.
#include <cstdint>

#include "engine/input/input.h"
#include "engine/math/math.h"

namespace render {

class Window;

class InputPump {
public:
    explicit InputPump(Window& window) : window_(window) {}
    // Handles every pending event; call once a frame before the engine's tick.
    void Pump();

    // The engine's key for an SDL key (and scancode, for the phone's Back key); None for keys the game
    // does not use.
    static engine::KeyCode KeyCodeOf(int sdlKey, int sdlScancode);

private:
    engine::Vector2 MouseToScreen(int x, int y) const;
    engine::Vector2 FingerToScreen(float x, float y) const;
    void PointerButton(int button, bool down, engine::Vector2 screen);
    void PointerMove(engine::Vector2 screen);
    void Key(int sdlKey, int sdlScancode, bool down, bool repeat);

    Window& window_;
    int64_t finger_ = -1;  // the finger that is the pointer, or -1
};

}  // namespace render
