#include "app/autoplay/duel_stepper.h"

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "game/foundation/global_data.h"

namespace app::autoplay {
namespace {

constexpr int kFramesPerTap = 12;  // a steady rhythm: every swing lands before the next tap counts

}  // namespace

void DuelStepper::Reset() {
    if (pressed_) input_.Release();
    pressed_ = false;
    frame_ = 0;
    if (dueling_) engine::Debug::Logf("autoplay: the duel is over after {} taps", taps_);
    dueling_ = false;
}

bool DuelStepper::Step() {
    if (!game::GlobalData::isStartBossFight || game::GlobalData::isGameOver) {
        // Only its own tap is lifted: the stick the fight holds is not this stepper's.
        if (pressed_ || dueling_) Reset();
        return false;
    }
    if (!dueling_) {
        dueling_ = true;
        taps_ = 0;
        engine::Debug::Log("autoplay: the duel begins");
    }
    ++frame_;
    if (input_.isDown()) {
        input_.Release();
        pressed_ = false;
    } else if (frame_ >= kFramesPerTap) {
        // The middle of the screen, above the stick, where no button sits.
        input_.Press({engine::Screen::width * 0.5f, engine::Screen::height * 0.6f});
        pressed_ = true;
        ++taps_;
        frame_ = 0;
    }
    return true;
}

}  // namespace app::autoplay
