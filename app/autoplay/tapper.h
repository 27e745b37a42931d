#pragma once
// A finger's tap for the driver's steppers: down at a point, up at the same point the next frame, then a
// few frames left alone so the tap's answer shows before the next tap.
#include "app/autoplay/input_injector.h"
#include "engine/math/math.h"

namespace app::autoplay {

class Tapper {
public:
    explicit Tapper(InputInjector& input) : input_(input) {}

    // Presses at a screen point this frame.
    void Tap(engine::Vector2 screen, int settleFrames = 10);
    // Lifts the tap or counts the settling down; true while the last tap is not over.
    bool Busy();
    // Lifts a pressed tap and forgets the settling (a new scene).
    void Reset();

private:
    InputInjector& input_;
    bool pressed_ = false;
    int settle_ = 0;
};

}  // namespace app::autoplay
