#pragma once
// A camera placement the brain can show: follows a target at a world-space offset, aims at another, and
// carries its own field of view. Without a follow target it stays where its transform is; without a look-at
// target it keeps its transform's rotation. Targets may be inactive objects; a destroyed target counts as
// none. The camera's own transform tracks the computed pose, so clearing a target leaves it where it was.
#include <vector>

#include "engine/camera/camera_pose.h"
#include "engine/camera/camera_priority.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class Transform;

class VirtualCamera : public Behaviour {
    ENGINE_COMPONENT(VirtualCamera)
public:
    CameraPriority Priority = 10;           // the brain shows the live camera of highest priority
    Ref<Transform> Follow;                  // target whose position the camera keeps followOffset from
    Ref<Transform> LookAt;                  // target the camera aims at
    Vector3 followOffset{0.f, 5.f, -10.f};  // world-space offset from the follow target
    float followDamping = 0.f;              // seconds to close most of a gap to the follow point; 0 = rigid
    float fieldOfView = 60.f;               // vertical, degrees

    // The pose computed at the last brain update (before that, the transform's pose).
    CameraPose State() const;

    // Live virtual cameras in activation order.
    static const std::vector<VirtualCamera*>& Live();
    // Recomputes the pose of every live virtual camera for a frame of dt seconds (done by the brain phase).
    static void UpdateAll(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateState(float dt);

    CameraPose state_;
    bool hasState_ = false;  // false until the first update after activation: the first one snaps
};

}  // namespace engine
