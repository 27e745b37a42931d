#include "app/autoplay/visit_stepper.h"

namespace app::autoplay {

void VisitStepper::Reset() {
    shop_.Reset();
    purchase_.Reset();
    shopDone_ = false;
    awaitingReload_ = false;
}

bool VisitStepper::Step(int levelsFinished, int level) {
    if (awaitingReload_) return true;
    if (levelsFinished <= followed_) return false;
    if (!shopDone_) {
        if (shop_.Step(level)) return true;
        shopDone_ = true;
    }
    if (purchase_.Step(level, made_)) return true;
    // The visit is over; a page left with the Back key reloads the scene, and nothing is touched meanwhile.
    awaitingReload_ = purchase_.leftPage();
    followed_ = levelsFinished;
    ++made_;
    return awaitingReload_;
}

}  // namespace app::autoplay
