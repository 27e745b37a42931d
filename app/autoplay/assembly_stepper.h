#pragma once
// The assembly screen, played: for each slot it picks one of the owned parts shown (with the run's
// seed), presses on it, drags it up past the choosing line and lets go.
#include <random>

#include "app/autoplay/input_injector.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/combat/part.h"

namespace app::autoplay {

class AssemblyStepper {
public:
    AssemblyStepper(InputInjector& input, std::mt19937& rng) : input_(input), rng_(rng) {}

    // Queues this frame's input. False when the screen offers no part to choose and no drag is under way.
    bool Step();
    // Parts chosen by a finished drag so far.
    int partsChosen() const { return chosen_; }
    // Forgets a drag in progress (a new scene).
    void Reset();

private:
    enum class State { Looking, Dragging, Holding, Settling };

    InputInjector& input_;
    std::mt19937& rng_;
    State state_ = State::Looking;
    engine::Ref<game::Part> part_;
    engine::Vector2 from_, to_;
    int frame_ = 0;
    int chosen_ = 0;
};

}  // namespace app::autoplay
