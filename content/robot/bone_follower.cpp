#include "content/robot/bone_follower.h"

namespace content::robot {

namespace {
// After the animators and the ragdoll's late pass, so a piece shows the bone's final pose of the frame.
constexpr int kAfterRig = 100;
}  // namespace

BoneFollower::BoneFollower() {
    SetUpdatePriority(kAfterRig);
}

void BoneFollower::Follow() {
    if (!bone) return;
    transform()->SetPositionAndRotation(bone->TransformPoint(offset), bone->rotation() * rotation);
}

}  // namespace content::robot
