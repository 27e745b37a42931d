#pragma once
// The boss duel, played as a person plays it: a tap on the screen now and then, while the duel runs.
#include "app/autoplay/input_injector.h"

namespace app::autoplay {

class DuelStepper {
public:
    explicit DuelStepper(InputInjector& input) : input_(input) {}

    // Queues this frame's tap or lift. False while no duel runs.
    bool Step();
    int taps() const { return taps_; }
    // Lifts a pressed pointer (a new scene).
    void Reset();

private:
    InputInjector& input_;
    bool pressed_ = false;  // a tap of this stepper is down
    int frame_ = 0;
    int taps_ = 0;
};

}  // namespace app::autoplay
