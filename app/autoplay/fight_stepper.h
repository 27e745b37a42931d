#pragma once
// The fight, played with the on-screen stick as a careful player plays it: go for an opponent standing
// apart from the others, walk round to a firing post out of every opponent's line of fire (taking a
// boost pickup lying on the way), turn to the target, and let go of the stick (which fires) once the
// robot's sensing has found an opponent and its gun is loaded. The boost button is tapped when it shows
// with opponents close enough for the spin to reach.
#include <vector>

#include "app/autoplay/input_injector.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace game {
class CommonView;
}

namespace app::autoplay {

struct FightPicture;

class FightStepper {
public:
    explicit FightStepper(InputInjector& input) : input_(input) {}

    // Queues this frame's input. False while there is no fight to play (no stick on screen, robots
    // not allowed to move, no player or no opponent left).
    bool Step();
    // Releases of the stick made to fire.
    int shots() const { return shots_; }
    // Taps on the boost button.
    int boosts() const { return boosts_; }
    // Lets go of a held stick and forgets the target (a new scene).
    void Reset();

private:
    enum class State { Idle, Holding, Boosting, Waiting };

    // The picture of the fight this frame; the pickups are looked up every few frames only.
    FightPicture Look(const game::CommonView& player);
    // The boost button's point when it shows and a spin now would reach opponents.
    bool WantsBoost(const FightPicture& picture) const;

    InputInjector& input_;
    State state_ = State::Idle;
    int frame_ = 0;
    int shots_ = 0;
    int boosts_ = 0;
    engine::Ref<game::CommonView> target_;  // the opponent gone for
    std::vector<engine::Vector3> pickups_;
    int pickupsAge_ = 0;
};

}  // namespace app::autoplay
