/*
 * Steers a robot by setting its rigidbody's velocity and rotation, frame by frame. For opponents
 * OnUpdate first passes a row of checks, then replaces the wander point if it is reached, unset or
 * given up, and finally walks or stands. The progress watch (watchedPoint_, closestDistance_,
 * stuckTime_) belongs to one point at a time and restarts when the point changes.
 * MoveTowardsTarget is a separate entry that turns the robot without touching the wander point.
 * Without a rigidbody the turns go to the transform, but no walking velocity is set.
 */
#include "game/combat/player_view.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/common_view.h"
#include "game/control/controller.h"
#include "game/control/level_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/foundation/global_data.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

// At 60 frames per second each frame turns 12/60 = 0.2 of what is left, so the turn slows as it
// nears its goal. Frames longer than 1/12 s complete it at once.
constexpr float kTurnRate = 12;  // share of the remaining angle turned per second

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

void PlayerView::OnUpdate() {
    if (!commonView) return;
    CommonView& robot = *commonView;
    // These early returns leave the velocity and the run animation as they are; only the
    // isGettingAttacked case below calls Stand.
    if (robot.GetIsThisMainPlayer() || robot.isPlayerDead || robot.isAttackPause) return;
    if (!GlobalData::isStartMovement) return;
    const Controller* registry = Controller::self.get();
    if (!registry) return;
    if (const auto& spawner = registry->robotSpawnController;
        spawner && (spawner->isDebugNotMoveOpponent || spawner->isThisTurorialLevel))
        return;
    if (robot.isGettingAttacked) {
        Stand();
        return;
    }
    // Measured in three dimensions, so a height difference counts toward the distance too. IsStuck
    // is evaluated last and thus only for a point that is set and not yet reached.
    const float distance = (transform()->position() - nextMovePosition).magnitude();
    if (distance <= kArrivalDistance || nextMovePosition == Vector3::zero() || IsStuck(distance))
        PickNextPoint();
    if (!robot.isAttacking)
        MoveTowardsCustomPos(nextMovePosition);
    else
        Stand();
}

void PlayerView::PickNextPoint() {
    const Controller* registry = Controller::self.get();
    // Without a level controller the old point and its watch stay unchanged.
    if (!registry || !registry->levelController) return;
    nextMovePosition = registry->levelController->GetRandomPositionInArena();
    // Recording the point here keeps IsStuck from taking it for one set from outside on the next
    // frame.
    watchedPoint_ = nextMovePosition;
    closestDistance_ = (transform()->position() - nextMovePosition).magnitude();
    stuckTime_ = 0;
}

bool PlayerView::IsStuck(float distance) {
    if (nextMovePosition != watchedPoint_) {  // a point set from outside starts its own watch
        watchedPoint_ = nextMovePosition;
        closestDistance_ = distance;
        stuckTime_ = 0;
        return false;
    }
    // closestDistance_ moves only on a full step of progress. From 5.0, reaching 4.8 changes
    // nothing, but slow progress still adds up and restarts the clock below 4.7. Walking away and
    // back to 5.0 gains nothing.
    if (distance < closestDistance_ - kStuckProgress) {
        closestDistance_ = distance;
        stuckTime_ = 0;
        return false;
    }
    if (commonView->isAttacking) return false;  // standing to fire is no lack of progress
    // Time adds up over walking frames only, since OnUpdate returns before this while the robot is
    // being attacked. Reaching the limit does not clear it; PickNextPoint does.
    stuckTime_ += engine::Time::deltaTime;
    return stuckTime_ >= kStuckTime;
}

void PlayerView::Stand() {
    CommonView& robot = *commonView;
    if (robot.playerRb) robot.playerRb->SetVelocity(Vector3::zero());
    // The flag is written only when it differs, both here and in MoveTowardsCustomPos.
    if (robot.playerAnim && robot.playerAnim->GetBool(robot.runAnimationHash))
        robot.playerAnim->SetBool(robot.runAnimationHash, false);
}

void PlayerView::MoveTowardsCustomPos(Vector3 nextPos) {
    if (!commonView) return;
    CommonView& robot = *commonView;
    relativeDirection = nextPos - transform()->position();
    // Read before the turn below, so this frame's velocity follows the facing the frame began
    // with.
    const Quaternion current = robot.playerRb ? robot.playerRb->rotation() : transform()->rotation();
    // Walks where it faces, not straight at the point: the robot curves toward it.
    if (robot.playerRb) robot.playerRb->SetVelocity(current * Vector3::forward() * moveSpeed);
    // Standing on the point itself there is no direction to look along: keep the facing.
    if (relativeDirection.sqrMagnitude() > 1e-10f) {
        relativeRotation = Quaternion::LookRotation(relativeDirection, Vector3::up());
        SetBodyRotation(TurnedToward(relativeRotation));
    }
    if (robot.playerAnim && !robot.playerAnim->GetBool(robot.runAnimationHash))
        robot.playerAnim->SetBool(robot.runAnimationHash, true);
}

void PlayerView::MoveTowardsTarget(engine::Transform* target, bool, bool, bool isSnapRotation) {
    if (!target) return;
    relativeDirection = target->position() - transform()->position();
    // Only the yaw counts; a target straight above or below gives none, so the facing stays.
    if (relativeDirection.x * relativeDirection.x + relativeDirection.z * relativeDirection.z < 1e-10f)
        return;
    // Yaw is counted from the +z axis toward +x: a target at +x gives 90 degrees, one straight
    // behind along -z gives 180. Pitch and roll are set to zero in the rotation built from it.
    const float yaw = std::atan2(relativeDirection.x, relativeDirection.z) * engine::Mathf::Rad2Deg;
    relativeRotation = Quaternion::Euler(0, yaw, 0);
    SetBodyRotation(isSnapRotation ? relativeRotation : TurnedToward(relativeRotation));
}

Quaternion PlayerView::TurnedToward(const Quaternion& to) const {
    const Quaternion current =
        commonView && commonView->playerRb ? commonView->playerRb->rotation() : transform()->rotation();
    const Quaternion turned =
        Quaternion::Lerp(current, to, engine::Mathf::Clamp01(engine::Time::deltaTime * kTurnRate));
    // A rotation with a NaN or infinite component would spoil every later turn that starts from
    // it, so the current facing is kept instead.
    return IsFinite(turned) ? turned : current;
}

// Writes to the same place TurnedToward reads from, the rigidbody if there is one and otherwise
// the transform, so successive turns build on each other.
void PlayerView::SetBodyRotation(const Quaternion& rotation) {
    if (!IsFinite(rotation)) return;
    if (commonView && commonView->playerRb)
        commonView->playerRb->SetRotation(rotation);
    else
        transform()->SetRotation(rotation);
}

}  // namespace game
