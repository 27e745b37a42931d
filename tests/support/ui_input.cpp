/*
 * Turns pointer and key actions into queued engine input, stepping the harness after each event so
 * the engine ticks before the next one. Tap, Drag and PressKey are built from the single actions.
 * The last pointer position is kept, so moves start from it and a plain release happens there.
 */
#include "tests/support/ui_input.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace test {

UiInput::UiInput(Harness& harness, float dt) : harness_(harness), dt_(dt) {
    engine::Input::Reset();
    engine::Input::EnsureInstalled();
}

void UiInput::Press(engine::Vector2 screen) {
    pointer_ = screen;
    engine::Input::QueuePointerButton(0, true, screen);
    harness_.Step(1, dt_);
}

void UiInput::MoveTo(engine::Vector2 screen, int frames) {
    const engine::Vector2 from = pointer_;
    // At least one step, which also avoids dividing by zero below.
    frames = frames < 1 ? 1 : frames;
    for (int i = 1; i <= frames; ++i) {
        // Interpolates from the fixed start, not the moving pointer_: 0 to 100 in 5 frames gives
        // 20, 40, 60, 80, 100.
        pointer_ = engine::Vector2::Lerp(from, screen, static_cast<float>(i) / frames);
        engine::Input::QueuePointerMove(pointer_);
        harness_.Step(1, dt_);
    }
}

void UiInput::Release() {
    Release(pointer_);
}

void UiInput::Release(engine::Vector2 screen) {
    pointer_ = screen;
    engine::Input::QueuePointerButton(0, false, screen);
    harness_.Step(1, dt_);
}

void UiInput::Tap(engine::Vector2 screen) {
    Press(screen);
    Release(screen);
    harness_.Step(1, dt_);
}

// Takes two frames more than the move: 7 for the default 5.
void UiInput::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
    Press(from);
    MoveTo(to, frames);
    Release(to);
}

void UiInput::KeyDown(engine::KeyCode key) {
    engine::Input::QueueKey(key, true);
    harness_.Step(1, dt_);
}

void UiInput::KeyUp(engine::KeyCode key) {
    engine::Input::QueueKey(key, false);
    harness_.Step(1, dt_);
}

void UiInput::PressKey(engine::KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

engine::Vector2 UiInput::ScreenCentre(const engine::RectTransform* rect) {
    if (!rect) return {0, 0};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre even for a rotated
    // element.
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return {centre.x, centre.y};
}

}  // namespace test
