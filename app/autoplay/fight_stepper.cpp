#include "app/autoplay/fight_stepper.h"

#include <vector>

#include "app/autoplay/point_choice.h"
#include "app/autoplay/scene_reader.h"
#include "game/combat/common_view.h"
#include "game/foundation/global_data.h"

namespace app::autoplay {
namespace {

constexpr float kDeflection = 0.9f;    // of the stick's radius: well past the steering threshold
constexpr float kFrontDegrees = 15;    // "in front": the robot faces the target within this angle
constexpr int kMinHoldFrames = 3;      // the gun is loaded after a frame on the stick
constexpr int kWaitFrames = 12;        // after a release: the shot's burst starts before the next press
constexpr int kLongestHold = 60 * 20;  // let go now and then, so a missed chance is taken again

bool Sensed(const game::CommonView& player, const game::CommonView* target) {
    for (const auto& sensed : player.opponentsInAttackRangeNew)
        if (sensed.get() == target) return true;
    return false;
}

}  // namespace

void FightStepper::Reset() {
    if (input_.isDown()) input_.Release();
    state_ = State::Idle;
    frame_ = 0;
}

bool FightStepper::Step() {
    ++frame_;
    const auto stick = SceneReader::Stick();
    game::CommonView* player = SceneReader::Player();
    const std::vector<game::CommonView*> opponents = SceneReader::LiveOpponents();
    const bool playing = stick && player && !player->isPlayerDead && !opponents.empty() &&
                         game::GlobalData::isStartMovement && !game::GlobalData::isGameOver;
    if (!playing) {
        if (input_.isDown()) input_.Release();
        state_ = State::Idle;
        return false;
    }

    const engine::Vector3 here = player->transform()->position();
    std::vector<engine::Vector3> points;
    for (const game::CommonView* opponent : opponents) points.push_back(opponent->transform()->position());
    const game::CommonView* target = opponents[Nearest(here, points)];
    const engine::Vector3 there = target->transform()->position();

    switch (state_) {
        case State::Idle:
            input_.Press(stick->centre);
            state_ = State::Holding;
            frame_ = 0;
            return true;
        case State::Holding: {
            const float angle = AngleToTarget(here, player->transform()->forward(), there);
            const bool inFront = angle <= kFrontDegrees && Sensed(*player, target);
            if ((frame_ >= kMinHoldFrames && inFront && !player->isAttacking) || frame_ >= kLongestHold) {
                input_.Release();
                if (inFront) ++shots_;
                state_ = State::Waiting;
                frame_ = 0;
                return true;
            }
            const engine::Vector2 steer = SteerTowards(here, there);
            input_.MoveTo(stick->centre + steer * (stick->radius * kDeflection));
            return true;
        }
        case State::Waiting:
            if (frame_ >= kWaitFrames && !player->isAttacking) {
                state_ = State::Idle;
                frame_ = 0;
            }
            return true;
    }
    return false;
}

}  // namespace app::autoplay
