/*
 * Each late update moves a 0..1 slump towards the aim set by the mode and weights, then writes the
 * bones and the root as a blend between the pose found and the fallen one. Each write is
 * remembered, so the next frame can tell its own pose from a fresh one by exact comparison.
 * Restore uses the same memory to undo only what nobody has overwritten since.
 */
#include "engine/animation/ragdoll.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Exact comparison: only our own write reads back bit for bit.
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

void Ragdoll::SetRootBone(Transform* root) {
    // Gives the old root its own position back before it is forgotten; Restore only knows the
    // current root.
    if (root_ && rootLowered_) root_->SetLocalPosition(rootBase_);
    root_ = root;
    rootLowered_ = false;
}

void Ragdoll::AddBone(Transform* bone, const Vector3& fallenLocalEuler) {
    if (!bone) {
        Debug::LogErrorf("Ragdoll on '{}': AddBone with no transform; ignored",
                         gameObject() ? gameObject()->name : "?");
        return;
    }
    Bone b;
    b.transform = bone;
    b.fallen = Quaternion::Euler(fallenLocalEuler);
    bones_.push_back(b);
}

float Ragdoll::Weight(float value, const char* what) const {
    if (value >= 0 && value <= 1) return value;
    // One flag serves all three weights, so a bad value read every frame logs once per rig.
    if (!warnedWeights_) {
        warnedWeights_ = true;
        Debug::LogWarningf("Ragdoll on '{}': {} {} is outside 0..1; clamped",
                           gameObject() ? gameObject()->name : "?", what, value);
    }
    return std::clamp(value, 0.f, 1.f);
}

float Ragdoll::targetSlump() const {
    if (mode == RagdollMode::Disabled) return 0;
    // Both weights at 0.5 aim at 1 - 0.25 = 0.75.
    return 1 - Weight(pinWeight, "pinWeight") * Weight(muscleWeight, "muscleWeight");
}

void Ragdoll::OnLateUpdate() {
    const float aim = targetSlump();
    // With relaxTime 0.6 and a 0.03 s frame the step is 0.05; without a positive relaxTime a step
    // of 1 covers the whole range at once.
    const float step = relaxTime > 0 ? Time::deltaTime / relaxTime : 1.f;
    slump_ = Mathf::MoveTowards(slump_, aim, step);
    const float shown = slump_ * Weight(mappingWeight, "mappingWeight");
    if (shown <= 0) {
        Restore();
        return;
    }
    for (auto& b : bones_) {
        Transform* t = b.transform.get();
        if (!t) continue;
        // Someone else (the animator) posed the bone since our last write: bend from their pose.
        if (!b.bent || !Same(t->localRotation(), b.written)) b.base = t->localRotation();
        // Blends from base, not from the current rotation, or the bend would build up frame after
        // frame.
        b.written = Quaternion::Slerp(b.base, b.fallen, shown);
        t->SetLocalRotation(b.written);
        // Keeps what the transform reports, because the next Same check compares against exactly
        // that.
        b.written = t->localRotation();
        b.bent = true;
    }
    if (Transform* root = root_.get()) {
        if (!rootLowered_ || !Same(root->localPosition(), rootWritten_)) rootBase_ = root->localPosition();
        Transform* parent = root->parent();
        Vector3 standing = parent ? parent->TransformPoint(rootBase_) : rootBase_;
        Vector3 fallen = standing;
        // Worked in world space, like groundHeight: standing at 1.0 over a floor at 0 with a rest
        // height of 0.15, shown 0.5 gives 0.575.
        fallen.y = Mathf::LerpUnclamped(standing.y, groundHeight + restingRootHeight, shown);
        root->SetPosition(fallen);
        rootWritten_ = root->localPosition();
        rootLowered_ = true;
    }
}

void Ragdoll::OnDisable() {
    Restore();
}

// Leaves slump_ as it is, so a rig switched off and on again resumes from the same slump.
void Ragdoll::Restore() {
    for (auto& b : bones_) {
        if (!b.bent) continue;
        b.bent = false;
        Transform* t = b.transform.get();
        if (t && Same(t->localRotation(), b.written)) t->SetLocalRotation(b.base);
    }
    if (rootLowered_) {
        rootLowered_ = false;
        Transform* root = root_.get();
        if (root && Same(root->localPosition(), rootWritten_)) root->SetLocalPosition(rootBase_);
    }
}

}  // namespace engine
