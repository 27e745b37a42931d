#pragma once
// Turns the window's events into the engine's: the one pointer (mouse or first finger), key codes,
// pause on focus changes, the screen size on resizes, and quit on a close request.
namespace render {

class Window;

class InputPump {
public:
    explicit InputPump(Window& window) : window_(window) {}
    // Handles every pending event; call once a frame before the engine's tick.
    void Pump();

private:
    Window& window_;
};

}  // namespace render
