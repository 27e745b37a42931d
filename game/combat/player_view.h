#pragma once
// The opponents' walking brain: wander between random arena points, stand while attacking or while the
// player's boost spin runs. For every robot also the snap turn that the fire control makes before an attack.
#include "engine/core/core.h"

namespace game {

class CommonView;

class PlayerView : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerView)
public:
    // Closer than this to its point, a robot has arrived and picks the next one.
    static constexpr float kArrivalDistance = 0.3f;
    // A robot that has not come this much closer to its point for kStuckTime seconds of walking gives the
    // point up: it lies behind a wall or another robot.
    static constexpr float kStuckProgress = 0.3f;
    static constexpr float kStuckTime = 3.f;

    engine::Ref<CommonView> commonView;  // the robot's hub, written by the hub at creation
    engine::Vector3 nextMovePosition;    // the arena point walked to; zero = none chosen yet
    engine::Vector3 relativeDirection;   // last direction computed toward a point
    engine::Quaternion relativeRotation = engine::Quaternion::identity();  // last facing toward a point
    float moveSpeed = 0.9f;                                                // walking speed, units per second

    // One frame of walking toward nextPos: forward along the current facing, turning toward the point.
    void MoveTowardsCustomPos(engine::Vector3 nextPos);
    // Turns the robot's yaw toward target, at once with isSnapRotation; the flags to move or rotate have no
    // effect and the robot is not moved.
    void MoveTowardsTarget(engine::Transform* target, bool isMoveTowards, bool isRotateTowards,
                           bool isSnapRotation);
    void InitializeCommonView(CommonView* cView) { commonView = cView; }

protected:
    void OnUpdate() override;

private:
    // Stops the robot where it stands: no velocity, "Run" off.
    void Stand();
    void SetBodyRotation(const engine::Quaternion& rotation);
    // The body's rotation turned toward `to` by this frame's share of the remaining angle.
    engine::Quaternion TurnedToward(const engine::Quaternion& to) const;
    // Picks a fresh wander point and restarts the progress watch.
    void PickNextPoint();
    // Counts walking time without progress toward the point; true when the point should be given up.
    bool IsStuck(float distance);

    engine::Vector3 watchedPoint_;  // the point whose progress is watched
    float closestDistance_ = 0;     // nearest the robot has come to it
    float stuckTime_ = 0;           // walking seconds since it last came kStuckProgress closer
};

}  // namespace game
