#pragma once
// The parts shop, played with taps: the menu's shop button opens it; the first card it sells now (in tab
// order, then page by page, row by row, column by column: a coin card the balance pays, or a video card
// while a video is offered) is chosen through its tab, its page and its card, and the unlock button is
// pressed (once per video for a video card, until it unlocks or no video is offered); then the back
// button closes the shop.
#include <functional>
#include <optional>
#include <string>

#include "app/autoplay/shop_report.h"
#include "app/autoplay/tapper.h"
#include "game/economy/shop_states.h"

namespace game {
class ShopUIPanel;
struct ShopCardInfo;
}  // namespace game

namespace app::autoplay {

// A card of the shop's working rows: its category, its row (0 VIP, 1 EPIC, 2 RARE) and its data index.
struct ShopCardPlace {
    game::ShopUIPanelStates state = game::ShopUIPanelStates::TORSO;
    int row = 0;
    int index = 0;
    int page() const { return index / 3; }
    int column() const { return index % 3; }
    bool operator==(const ShopCardPlace&) const = default;
};

// The first locked card the shop sells for `coins` (a RARE card never), a video card only while
// `videoOffered`; nothing when there is none.
std::optional<ShopCardPlace> FirstAffordableCard(game::ShopUIPanel& panel, int coins, bool videoOffered);

class ShopStepper {
public:
    using Say = std::function<void(const std::string&)>;
    ShopStepper(InputInjector& input, Say say) : input_(input), tapper_(input), say_(std::move(say)) {}

    // Queues this frame's input for a visit before level `level`. False once the visit is over (the shop
    // closed again, or it could not be used).
    bool Step(int level);
    // Unlock-button presses that changed a card, in this visit.
    int unlocks() const { return unlocks_; }
    // A new visit (or a new scene): nothing done yet.
    void Reset();

private:
    enum class State { Opening, WaitOpen, Choosing, Going, Unlocking, Closing, WaitClosed, Done };

    // The chosen card in the panel's working rows, or null.
    game::ShopCardInfo* Card() const;
    void Report(int level);
    void GiveUp(const char* why);

    InputInjector& input_;
    Tapper tapper_;
    Say say_;
    State state_ = State::Opening;
    ShopCardPlace place_;
    std::string row_;  // the chosen card's row name
    int frames_ = 0;   // in the current state
    int balanceBefore_ = 0;
    int watchedBefore_ = 0;
    int unlocks_ = 0;
    bool gaveUp_ = false;
};

}  // namespace app::autoplay
