#pragma once
// Feeds the primary pointer and keys through engine::Input for UI and input tests, one frame per action.
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "tests/support/harness.h"

namespace engine {
class RectTransform;
}

namespace test {

class UiInput {
public:
    // Forgets earlier input state; every action below steps the harness.
    explicit UiInput(Harness& harness, float dt = 1.f / 60.f);

    // Primary button down at a screen point, then one frame.
    void Press(engine::Vector2 screen);
    // Pointer moves to the point in `frames` equal steps, one frame each.
    void MoveTo(engine::Vector2 screen, int frames = 1);
    // Primary button up where the pointer is (or at a point), then one frame.
    void Release();
    void Release(engine::Vector2 screen);
    // Press, release, then one more frame.
    void Tap(engine::Vector2 screen);
    // Press at from, move to `to` in `frames` steps, release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 5);
    void KeyDown(engine::KeyCode key);
    void KeyUp(engine::KeyCode key);
    // Key down for one frame, then up.
    void PressKey(engine::KeyCode key);

    engine::Vector2 pointer() const { return pointer_; }
    // Screen centre of an element on a screen-space canvas.
    static engine::Vector2 ScreenCentre(const engine::RectTransform* rect);

private:
    Harness& harness_;
    float dt_;
    engine::Vector2 pointer_{0, 0};
};

}  // namespace test
