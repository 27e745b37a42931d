#include "app/autoplay/assembly_stepper.h"

#include "app/autoplay/point_choice.h"
#include "app/autoplay/scene_reader.h"

namespace app::autoplay {
namespace {

constexpr int kDragFrames = 10;    // a finger's quick upward swipe
constexpr int kHoldFrames = 20;    // the part may trail the finger a little
constexpr int kSettleFrames = 10;  // the next slot's parts appear and stop gliding

}  // namespace

void AssemblyStepper::Reset() {
    if (input_.isDown()) input_.Release();
    state_ = State::Looking;
    part_ = nullptr;
    frame_ = 0;
}

bool AssemblyStepper::Step() {
    ++frame_;
    switch (state_) {
        case State::Looking: {
            const auto choices = SceneReader::ChoosableParts();
            const int pick = PickIndex(rng_, static_cast<int>(choices.size()));
            if (pick < 0) return false;
            part_ = choices[pick].part;
            from_ = choices[pick].screen;
            to_ = choices[pick].chooseScreen;
            input_.Press(from_);
            state_ = State::Dragging;
            frame_ = 0;
            return true;
        }
        case State::Dragging:
            input_.MoveTo(engine::Vector2::Lerp(from_, to_, static_cast<float>(frame_) / kDragFrames));
            if (frame_ >= kDragFrames) {
                state_ = State::Holding;
                frame_ = 0;
            }
            return true;
        case State::Holding:
            // Let go once the part is taken, or when it will not be.
            if (part_ && !part_->isSelected && frame_ < kHoldFrames) return true;
            if (part_ && part_->isSelected) ++chosen_;
            input_.Release();
            state_ = State::Settling;
            frame_ = 0;
            return true;
        case State::Settling:
            if (frame_ >= kSettleFrames) {
                state_ = State::Looking;
                frame_ = 0;
            }
            return true;
    }
    return false;
}

}  // namespace app::autoplay
