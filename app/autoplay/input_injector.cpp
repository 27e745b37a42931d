/*
 * Queues pointer and key events for the engine and remembers the last pointer point and whether
 * the button is down.
 */
#include "app/autoplay/input_injector.h"

namespace app::autoplay {

void InputInjector::Press(engine::Vector2 screen) {
    pointer_ = screen;
    down_ = true;
    engine::Input::QueuePointerButton(0, true, screen);
}

void InputInjector::MoveTo(engine::Vector2 screen) {
    pointer_ = screen;
    engine::Input::QueuePointerMove(screen);
}

// Lifts at the last point given to Press or MoveTo.
void InputInjector::Release() {
    down_ = false;
    engine::Input::QueuePointerButton(0, false, pointer_);
}

void InputInjector::Key(engine::KeyCode key, bool down) {
    engine::Input::QueueKey(key, down);
}

}  // namespace app::autoplay
