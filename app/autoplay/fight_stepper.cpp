#include "app/autoplay/fight_stepper.h"

#include <cmath>
#include <vector>

#include "app/autoplay/fight_plan.h"
#include "app/autoplay/scene_reader.h"
#include "engine/core/core.h"
#include "game/combat/attack_handler.h"
#include "game/combat/common_view.h"
#include "game/foundation/global_data.h"

namespace app::autoplay {
namespace {

constexpr float kDeflection = 0.9f;     // of the stick's radius: well past the steering threshold
constexpr int kMinHoldFrames = 3;       // the gun is loaded after a frame on the stick
constexpr int kMinWaitFrames = 2;       // after a release: the burst has started before the next press
constexpr int kPickupRefresh = 15;      // frames between looks for boost pickups
constexpr float kBoostReach = 7;        // a spin now hits opponents this near
constexpr float kBoostCrowdReach = 11;  // ...or two or more this near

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
    pickups_.clear();
    pickupsAge_ = 0;
}

FightPicture FightStepper::Look(const game::CommonView& player) {
    if (pickupsAge_-- <= 0) {
        pickups_ = SceneReader::BoostPickups();
        pickupsAge_ = kPickupRefresh;
    }
    FightPicture picture;
    picture.position = player.transform()->position();
    picture.forward = player.transform()->forward();
    picture.gun = player.thisPlayerGunModule;
    picture.pickups = pickups_;
    picture.arena = SceneReader::Arena();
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

    FightPicture picture = Look(*player);
    int current = -1;
    for (size_t i = 0; i < opponents.size(); ++i) {
        picture.opponents.push_back(
            {opponents[i]->transform()->position(), opponents[i]->transform()->forward()});
        if (opponents[i] == target_.get()) current = static_cast<int>(i);
    }
    const int target = PickTarget(picture, current);
    target_ = opponents[target];
    const FightMove move = PlanMove(picture, target);
    const engine::Vector2 held = stick->centre + move.steer * (stick->radius * kDeflection);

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
