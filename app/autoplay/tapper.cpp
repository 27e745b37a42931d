/*
 * Spreads one tap over several frames; Busy must be called once a frame, since it does the lifting
 * as well as the waiting.
 */
#include "app/autoplay/tapper.h"

namespace app::autoplay {

void Tapper::Tap(engine::Vector2 screen, int settleFrames) {
    input_.MoveTo(screen);
    input_.Press(screen);
    pressed_ = true;
    settle_ = settleFrames;
}

// With ten settling frames, Busy is true eleven times: once for the release, then ten for the
// countdown.
bool Tapper::Busy() {
    if (pressed_) {
        input_.Release();
        pressed_ = false;
        return true;
    }
    if (settle_ > 0) {
        --settle_;
        return true;
    }
    return false;
}

void Tapper::Reset() {
    if (pressed_) input_.Release();
    pressed_ = false;
    settle_ = 0;
}

}  // namespace app::autoplay
