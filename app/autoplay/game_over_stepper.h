#pragma once
// The game-over page, played with taps: the free gift first when asked to and its box shows, the 3x-bonus
// video when asked to and a video is offered, then the answer to whatever dialog or reward pop-up is open,
// then continue once it is shown.
#include "app/autoplay/input_injector.h"
#include "app/autoplay/tapper.h"

namespace app::autoplay {

class GameOverStepper {
public:
    GameOverStepper(InputInjector& input, bool takeBonus, bool takeFreeGift = false)
        : input_(input), tapper_(input), takeBonus_(takeBonus), takeFreeGift_(takeFreeGift) {}

    // Queues this frame's input on the game-over page. False while there is nothing to press yet.
    bool Step();
    // True once the bonus button was pressed on this page.
    bool bonusTaken() const { return bonusTaken_; }
    // True once the free-gift box was pressed on this page.
    bool freeGiftTaken() const { return freeGiftTaken_; }
    // A new page (or a new scene): nothing pressed yet.
    void Reset();

private:
    InputInjector& input_;
    Tapper tapper_;  // a tap is released next frame, then left alone a few frames so its answer shows
    bool takeBonus_;
    bool takeFreeGift_;
    bool bonusTaken_ = false;
    bool freeGiftTaken_ = false;
};

}  // namespace app::autoplay
