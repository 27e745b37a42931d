/*
 * Computes where each enabled virtual camera stands and looks, and stores it as a pose for the
 * brains to read. An update follows the target first, then aims from the new position, then adds
 * the optional offset. Enabling registers the camera, makes it win priority ties and discards the
 * old pose, so following starts without damping.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_offset.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

std::vector<VirtualCamera*>& LiveList() {
    static std::vector<VirtualCamera*> cams;
    return cams;
}

}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Live() {
    return LiveList();
}

void VirtualCamera::OnEnable() {
    CameraBrain::EnsureInstalled();
    Priority.Touch();  // activated last: wins ties
    // Without this, damping would glide from wherever the camera was before it was disabled.
    hasState_ = false;
    LiveList().push_back(this);
}

void VirtualCamera::OnDisable() {
    auto& cams = LiveList();
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

void VirtualCamera::OnDestroy() {
    OnDisable();
}

// Before the first update after enabling, the transform stands in for the stored pose, so callers
// get a usable view at once.
CameraPose VirtualCamera::State() const {
    if (hasState_) return state_;
    CameraPose pose;
    pose.position = transform()->position();
    pose.rotation = transform()->rotation();
    pose.fieldOfView = fieldOfView;
    return pose;
}

void VirtualCamera::UpdateAll(float dt) {
    // A copy: nothing here should change the list, but a transform write must not invalidate the walk.
    const std::vector<VirtualCamera*> cams = LiveList();
    for (VirtualCamera* cam : cams) cam->UpdateState(dt);
}

void VirtualCamera::UpdateState(float dt) {
    Transform* self = transform();
    Vector3 position = self->position();
    if (Transform* follow = Follow.get()) {
        // followOffset is added in world axes; it does not turn with the target.
        const Vector3 wanted = follow->position() + followOffset;
        // The exponential makes the smoothing independent of frame rate: two half steps leave the
        // same share of the gap as one full step. With followDamping 1, a dt of 0.1 closes about
        // 37 percent and a dt of 1 about 99 percent.
        if (hasState_ && followDamping > 0.f && dt > 0.f)
            position = Vector3::Lerp(state_.position, wanted, 1.f - std::exp(-dt * 4.6f / followDamping));
        else
            position = wanted;
    }
    Quaternion rotation = self->rotation();
    if (Transform* lookAt = LookAt.get()) {
        const Vector3 toTarget = lookAt->position() - position;
        // A target closer than about 0.00001 units gives no reliable direction, so the present
        // rotation is kept.
        if (toTarget.sqrMagnitude() > 1e-10f) rotation = Quaternion::LookRotation(toTarget);
    }
    // The transform keeps the followed and aimed pose, so clearing a target leaves the camera in place.
    if (Follow || LookAt) self->SetPositionAndRotation(position, rotation);

    CameraPose pose;
    pose.rotation = rotation;
    pose.position = position;
    pose.fieldOfView = fieldOfView;
    // The offset is turned by the final rotation, so z = -2 moves the view 2 units back along its
    // own forward axis, even when it aims at a target. A disabled extension is ignored.
    if (const CameraOffset* ext = GetComponent<CameraOffset>(); ext && ext->enabled())
        pose.position = position + rotation * ext->offset;
    state_ = pose;
    hasState_ = true;
}

}  // namespace engine
