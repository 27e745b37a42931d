#include "app/autoplay/fight_stepper.h"

#include <cmath>
#include <vector>

#include "app/autoplay/fight_plan.h"
#include "app/autoplay/point_choice.h"
#include "app/autoplay/scene_reader.h"
#include "engine/core/core.h"
#include "game/combat/attack_handler.h"
#include "game/combat/boost_handler.h"
#include "game/combat/common_view.h"
#include "game/foundation/global_data.h"

namespace app::autoplay {
namespace {

constexpr float kDeflection = 0.9f;  // of the stick's radius: well past the steering threshold
constexpr int kMinHoldFrames = 3;    // the gun is loaded after a frame on the stick
constexpr int kMinWaitFrames = 2;    // after a release: the burst has started before the next press
constexpr float kBoostReach = 7;     // a spin now hits opponents this near
constexpr float kBoostCrowdReach = 11;
constexpr int kStallFrames = 60;        // the robot is checked for progress this often while steered
constexpr float kStallDistance = 0.5f;  // ...and is held when it moved less than this meanwhile
constexpr int kHeadOnFrames =
    120;  // frames of heading straight for the target then  // ...or two or more this near

// The gun fires on a release: the robot stands, its sensing holds a live opponent and it has reloaded.
bool CanFire(const game::CommonView& player) {
    if (player.isAttacking || player.opponentsInAttackRangeNew.empty()) return false;
    const auto& sensed = player.opponentsInAttackRangeNew.back();
    if (!sensed || sensed->isPlayerDead) return false;
    const game::AttackHandler* attack = player.attackHandler.get();
    return attack && attack->deltaTimeCounter >= attack->currentGunReloadingTime;
}

float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float x = a.x - b.x, z = a.z - b.z;
    return std::sqrt(x * x + z * z);
}

}  // namespace

void FightStepper::Reset() {
    if (input_.isDown()) input_.Release();
    state_ = State::Idle;
    frame_ = 0;
    target_ = nullptr;
    stallFrames_ = 0;
    headOn_ = 0;
    pickups_.clear();
    pickupsFound_ = false;
}

FightPicture FightStepper::Look(const game::CommonView& player,
                                const std::vector<game::CommonView*>& opponents) {
    if (!pickupsFound_) {
        pickups_ = SceneReader::BoostPickups();
        pickupsFound_ = true;
    }
    FightPicture picture;
    picture.position = player.transform()->position();
    picture.gun = player.thisPlayerGunModule;
    for (const auto& pickup : pickups_)
        if (pickup && !pickup->isBoostTaken && pickup->gameObject()->activeInHierarchy())
            picture.pickups.push_back(pickup->transform()->position());
    picture.arena = SceneReader::Arena();
    for (const game::CommonView* opponent : opponents)
        picture.opponents.push_back({opponent->transform()->position(), opponent->transform()->forward()});
    return picture;
}

bool FightStepper::WantsBoost(const FightPicture& picture) const {
    int near = 0, crowd = 0;
    for (const SeenRobot& o : picture.opponents) {
        const float distance = GroundDistance(o.position, picture.position);
        if (distance < kBoostReach) ++near;
        if (distance < kBoostCrowdReach) ++crowd;
    }
    return near >= 1 || crowd >= 2;
}

bool FightStepper::Unstuck(const FightPicture& picture) {
    if (state_ == State::Holding && ++stallFrames_ >= kStallFrames) {
        // Something the robot cannot pass (a wall it was knocked behind) holds it: head for the target
        // itself for a while, so that it at least faces the target and fires when it comes near.
        if (GroundDistance(picture.position, stallSpot_) < kStallDistance) headOn_ = kHeadOnFrames;
        stallSpot_ = picture.position;
        stallFrames_ = 0;
    }
    if (headOn_ <= 0) return false;
    --headOn_;
    return true;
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

    const FightPicture picture = Look(*player, opponents);
    int current = -1;
    for (size_t i = 0; i < opponents.size(); ++i)
        if (opponents[i] == target_.get()) current = static_cast<int>(i);
    const int target = PickTarget(picture, current);
    target_ = opponents[target];
    const FightMove move = PlanMove(picture, target);
    const engine::Vector2 steer =
        Unstuck(picture) ? SteerTowards(picture.position, picture.opponents[target].position) : move.steer;
    const engine::Vector2 held = stick->centre + steer * (stick->radius * kDeflection);

    switch (state_) {
        case State::Idle:
            if (const auto boost = SceneReader::BoostButton(); boost && WantsBoost(picture)) {
                input_.Press(*boost);  // lifted over the button next frame: a click
                ++boosts_;
                engine::Debug::Log("autoplay: boost button tapped");
                state_ = State::Boosting;
                return true;
            }
            input_.Press(stick->centre);  // the stick takes a press on its middle, then the drag
            state_ = State::Holding;
            frame_ = 0;
            return true;
        case State::Holding: {
            const bool boost = SceneReader::BoostButton() && WantsBoost(picture);
            const bool fire = frame_ >= kMinHoldFrames && CanFire(*player);
            // A press the stick did not take (something lay over it then) is lifted and made again.
            const bool missed = frame_ >= kMinHoldFrames && !stick->taken;
            if (fire || boost || missed) {
                input_.Release();  // fires when loaded; a boost tap follows
                if (fire) ++shots_;
                state_ = State::Waiting;
                frame_ = 0;
                return true;
            }
            input_.MoveTo(held);
            return true;
        }
        case State::Boosting:
            input_.Release();
            state_ = State::Waiting;
            frame_ = 0;
            return true;
        case State::Waiting:
            if (frame_ >= kMinWaitFrames && !player->isAttacking) {
                state_ = State::Idle;
                frame_ = 0;
            }
            return true;
    }
    return false;
}

}  // namespace app::autoplay
