#pragma once
// The boss duel, played as a person plays it: a tap on the screen now and then, while the duel runs. Its
// start and end (with the taps it took) go to the log.
#include "app/autoplay/input_injector.h"

namespace app::autoplay {

class DuelStepper {
public:
    explicit DuelStepper(InputInjector& input) : input_(input) {}

    // Queues this frame's tap or lift. False while no duel runs.
    bool Step();
    // Taps in the current (or last) duel.
    int taps() const { return taps_; }
    // Lifts a pressed pointer and ends a running duel (the level is over, or a new scene).
    void Reset();

private:
    InputInjector& input_;
    bool pressed_ = false;  // a tap of this stepper is down
    bool dueling_ = false;  // a duel runs (its start is logged)
    int frame_ = 0;
    int taps_ = 0;
};

}  // namespace app::autoplay
