#include "content/robot/bone_follower.h"

namespace content::robot {

namespace {
// After the animators and the ragdoll's late pass, so a piece shows the bone's final pose of the frame.
constexpr int kAfterRig = 100;

// Exact: the engine's == on vectors and rotations is approximate.
bool Same(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const engine::Quaternion& a, const engine::Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

BoneFollower::BoneFollower() {
    SetUpdatePriority(kAfterRig);
}

void BoneFollower::Follow() {
    engine::Transform* b = bone.get();
    if (!b) return;
    engine::Transform* own = transform();
    own->SetPositionAndRotation(b->TransformPoint(offset), b->rotation() * rotation);
    followedBone_ = b;
    boneVersion_ = b->worldVersion();
    ownVersion_ = own->worldVersion();
    followedOffset_ = offset;
    followedRotation_ = rotation;
}

void BoneFollower::OnLateUpdate() {
    // Placing again from an unmoved bone gives the same pose; skipping it keeps the piece's colliders
    // from looking moved to the physics.
    engine::Transform* b = bone.get();
    if (b && b == followedBone_ && b->worldVersion() == boneVersion_ &&
        transform()->worldVersion() == ownVersion_ && Same(offset, followedOffset_) &&
        Same(rotation, followedRotation_))
        return;
    Follow();
}

}  // namespace content::robot
