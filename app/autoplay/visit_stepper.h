#pragma once
// Between two levels, with --shop: on the next level's menu the parts shop is visited first, then the
// purchase page, whose Back key reloads the scene; the visit is over once that reload has come.
#include <string>

#include "app/autoplay/purchase_stepper.h"
#include "app/autoplay/shop_stepper.h"

namespace app::autoplay {

class VisitStepper {
public:
    using Say = std::function<void(const std::string&)>;
    VisitStepper(InputInjector& input, Say say) : shop_(input, say), purchase_(input, say) {}

    // Queues this frame's input on the menu of level `level`, after `levelsFinished` finished levels.
    // One visit after each finished level; false while there is none to make.
    bool Step(int levelsFinished, int level);
    // Visits made so far.
    int visits() const { return made_; }
    // A new scene: a visit under way starts again, unless its purchase page was left (that reload ends it).
    void Reset();

private:
    ShopStepper shop_;
    PurchaseStepper purchase_;
    int followed_ = 0;  // finished levels the visits have followed
    int made_ = 0;      // visits made (the purchase page swipes the characters on even ones)
    bool shopDone_ = false;
    bool awaitingReload_ = false;
};

}  // namespace app::autoplay
