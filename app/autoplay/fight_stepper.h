#pragma once
// The fight, played with the on-screen stick: press it, hold it towards the nearest live opponent, and
// let go (which fires) once that opponent stands in front of the robot and its sensing has found it.
#include "app/autoplay/input_injector.h"

namespace app::autoplay {

class FightStepper {
public:
    explicit FightStepper(InputInjector& input) : input_(input) {}

    // Queues this frame's input. False while there is no fight to play (no stick on screen, robots
    // not allowed to move, no player or no opponent left).
    bool Step();
    // Releases of the stick made to fire.
    int shots() const { return shots_; }
    // Lets go of a held stick (a new scene).
    void Reset();

private:
    enum class State { Idle, Holding, Waiting };

    InputInjector& input_;
    State state_ = State::Idle;
    int frame_ = 0;
    int shots_ = 0;
};

}  // namespace app::autoplay
