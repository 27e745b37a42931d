#pragma once
// Implemented by a component that wants an animator's root motion instead of its transform moving, e.g. a
// body that must move through physics. The animator looks for one on its own object every frame.
#include "engine/math/math.h"

namespace engine {

class RootMotionReceiver {
public:
    virtual ~RootMotionReceiver() = default;
    // Called in the animator phase with this frame's motion in world space (metres, and a rotation to apply
    // on the left of the current world rotation).
    virtual void OnAnimatorMove(const Vector3& worldDelta, const Quaternion& worldDeltaRotation) = 0;
};

}  // namespace engine
