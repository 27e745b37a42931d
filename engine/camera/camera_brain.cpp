/*
 * Picks which virtual camera each brain shows and writes the resulting pose to its object. Once
 * per camera phase the virtual cameras update first, then each brain chooses one, starts or
 * advances a blend if the choice changed, and writes the result. The last written pose is
 * remembered, so that a blend interrupted by another switch can continue from what was on screen.
 */
#include "engine/camera/camera_brain.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Live brains in enable order; each removes itself when disabled or destroyed.
std::vector<CameraBrain*>& LiveBrains() {
    static std::vector<CameraBrain*> brains;
    return brains;
}

// Compares pointers only, without dereferencing cam.
bool IsLive(const VirtualCamera* cam) {
    const auto& live = VirtualCamera::Live();
    return cam && std::find(live.begin(), live.end(), cam) != live.end();
}

}  // namespace

void CameraBrain::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The hook runs for all brains, so it is installed once and stays in place when brains are
    // disabled.
    Engine::SetHook(EnginePhase::CameraBrain, "camera.brain", [] { CameraBrain::UpdateAll(); });
}

void CameraBrain::OnEnable() {
    EnsureInstalled();
    // Enabling starts afresh: the first update cuts to the chosen camera.
    active_ = nullptr;
    blending_ = false;
    blendFrom_ = nullptr;
    // lastOutput_ may be out of date after a disabled spell, so clearing this flag forces a cut.
    hasOutput_ = false;
    LiveBrains().push_back(this);
}

void CameraBrain::OnDisable() {
    auto& brains = LiveBrains();
    brains.erase(std::remove(brains.begin(), brains.end(), this), brains.end());
}

void CameraBrain::OnDestroy() {
    OnDisable();
}

void CameraBrain::UpdateAll() {
    const float dt = Time::deltaTime;
    // Must precede the brains: they read the stored states, which would otherwise be a frame old.
    VirtualCamera::UpdateAll(dt);
    // Walks a copy, so a brain enabled or disabled meanwhile cannot invalidate the loop.
    const std::vector<CameraBrain*> brains = LiveBrains();
    for (CameraBrain* brain : brains) brain->UpdateBrain(dt);
}

// Stamps matter only between equal priorities: at 10 and 10 the later stamp wins, but 11 beats 10
// whatever the stamps.
VirtualCamera* CameraBrain::Choose() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* cam : VirtualCamera::Live()) {
        if (!best || cam->Priority.value() > best->Priority.value() ||
            (cam->Priority.value() == best->Priority.value() &&
             cam->Priority.stamp() > best->Priority.stamp()))
            best = cam;
    }
    return best;
}

void CameraBrain::UpdateBrain(float dt) {
    VirtualCamera* chosen = Choose();
    if (!chosen) {  // nothing to show: the camera keeps its pose
        // With active_ cleared, the next camera to appear is cut to, not blended to.
        active_ = nullptr;
        blending_ = false;
        return;
    }
    if (chosen != active_.get()) {
        const CameraBlendDefinition blend = defaultBlend;  // read at the switch
        // Cuts when there is no earlier view to start from or no duration to divide by; the
        // negated test also catches a NaN time.
        if (!hasOutput_ || !active_ || blend.style == CameraBlendStyle::Cut || !(blend.time > 0.f)) {
            blending_ = false;
        } else {
            // From the camera shown so far, followed live; a blend cut short starts from the view as it is.
            blendFrom_ = blending_ ? Ref<VirtualCamera>() : active_;
            // Without a camera to follow, this pose stays the fixed start. If C interrupts a blend
            // from A to B, the new blend runs from the frozen mix of A and B to C.
            blendFromPose_ = lastOutput_;
            // Style and time are copied, so editing defaultBlend does not disturb a running blend.
            blendStyle_ = blend.style;
            blendTime_ = blend.time;
            blendElapsed_ = 0.f;
            blending_ = true;
        }
        active_ = chosen;
    }
    if (blending_) blendElapsed_ += std::max(0.f, dt);  // a blend advances in the frame it starts, too

    CameraPose pose = chosen->State();
    if (blending_) {
        // Once the old camera is no longer live, its last pose remains as the start, so the blend
        // goes on without a jump.
        if (VirtualCamera* from = blendFrom_.get(); from && IsLive(from)) blendFromPose_ = from->State();
        // With a time of 2 and a first step of 0.5, progress is 0.25, which EaseInOut turns into a
        // weight of about 0.16.
        const float progress = blendElapsed_ / blendTime_;
        // The small tolerance ends a blend whose summed steps fall just short of 1. pose is then
        // the chosen camera's own, unblended.
        if (progress >= 1.f - 1e-6f) {
            blending_ = false;
            blendFrom_ = nullptr;
        } else {
            pose = CameraPose::Lerp(blendFromPose_, pose,
                                    CameraBlendDefinition::Evaluate(blendStyle_, progress));
        }
    }
    Write(pose);
}

void CameraBrain::Write(const CameraPose& pose) {
    transform()->SetPositionAndRotation(pose.position, pose.rotation);
    // The Camera is optional; without one, only the transform is driven.
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = pose.fieldOfView;
    lastOutput_ = pose;
    hasOutput_ = true;
}

}  // namespace engine
