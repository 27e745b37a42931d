#pragma once
// The purchase page, played with a finger: the menu's purchase button opens it; one carousel (characters
// on the first visit, sticks on the next, and so on) is swiped, a real drag through the input queue, until
// the item wanted stands at the centre: the first item not owned while the balance holds an item's price,
// else an owned item other than the list's choice. A tap on it buys or chooses it; the Back key then
// leaves the page (the scene reloads).
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/tapper.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class GameObject;
}

namespace game {
class ScrollSnapLayoutGroup;
}

namespace app::autoplay {

// The item a visit goes for among a carousel's items (their names are the item ids), given which are owned,
// the list's stored choice and the balance; -1 for none.
int ItemToGoFor(const std::vector<std::string>& items, const std::vector<bool>& owned,
                const std::string& chosen, int balance, int price);

class PurchaseStepper {
public:
    using Say = std::function<void(const std::string&)>;
    PurchaseStepper(InputInjector& input, Say say) : input_(input), tapper_(input), say_(std::move(say)) {}

    // Queues this frame's input for visit number `visit` (from 0) before level `level`. False once the
    // visit is over.
    bool Step(int level, int visit);
    // True once the Back key was pressed on the page: the scene reload that follows ends the visit.
    bool leftPage() const { return leftPage_; }
    // Swipes made in this visit.
    int swipes() const { return swipes_; }
    // A new visit (or a new scene).
    void Reset();

private:
    enum class State { Opening, WaitPage, Choosing, Swiping, Gliding, Tapping, Leaving, Done };

    game::ScrollSnapLayoutGroup* Group(int visit) const;
    void GiveUp(const char* why);

    InputInjector& input_;
    Tapper tapper_;
    Say say_;
    State state_ = State::Opening;
    int frames_ = 0;
    int target_ = -1;  // index of the item gone for
    std::string item_;
    int balanceBefore_ = 0;
    engine::Vector2 from_, to_;  // the swipe under way
    int swipes_ = 0;
    bool leftPage_ = false;
    bool gaveUp_ = false;
    bool escapeDown_ = false;  // the Back key is held this frame
};

}  // namespace app::autoplay
