#include "app/autoplay/duel_stepper.h"

#include "engine/core/screen.h"
#include "game/foundation/global_data.h"

namespace app::autoplay {
namespace {

constexpr int kFramesPerTap = 12;  // a steady rhythm: every swing lands before the next tap counts

}  // namespace

void DuelStepper::Reset() {
    if (input_.isDown()) input_.Release();
    frame_ = 0;
}

bool DuelStepper::Step() {
    if (!game::GlobalData::isStartBossFight || game::GlobalData::isGameOver) {
        if (input_.isDown()) input_.Release();
        return false;
    }
    ++frame_;
    if (input_.isDown()) {
        input_.Release();
    } else if (frame_ >= kFramesPerTap) {
        // The middle of the screen, above the stick, where no button sits.
        input_.Press({engine::Screen::width * 0.5f, engine::Screen::height * 0.6f});
        ++taps_;
        frame_ = 0;
    }
    return true;
}

}  // namespace app::autoplay
