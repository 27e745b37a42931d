#pragma once
// Put on the main camera's object: shows the live virtual camera of highest priority (ties go to the one
// raised or activated last) and blends to a newly chosen one with the default blend, read at each switch.
// Runs in the camera-brain phase, after late updates and late tweens. While the brain is disabled, the
// camera's transform and field of view are left to code; enabling it again cuts to the chosen camera.
#include <vector>

#include "engine/camera/camera_blend.h"
#include "engine/camera/camera_pose.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Behaviour {
    ENGINE_COMPONENT(CameraBrain)
public:
    CameraBlendDefinition defaultBlend;  // style and seconds for every switch; read when the switch happens

    // The camera shown (or being blended to); null before the first update or with no live camera.
    VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
    bool IsBlending() const { return blending_; }

    // Installs the camera-brain phase hook (once).
    static void EnsureInstalled();
    // One brain phase: every live virtual camera recomputes its pose, then every live brain picks and writes.
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The live virtual camera that should be shown now, or null.
    static VirtualCamera* Choose();
    void UpdateBrain(float dt);
    void Write(const CameraPose& pose);

    Ref<VirtualCamera> active_;  // shown, or blended to
    bool blending_ = false;
    Ref<VirtualCamera> blendFrom_;  // followed live while it stays live
    CameraPose blendFromPose_;      // its last pose (or the pose the view had when a blend was cut short)
    CameraBlendStyle blendStyle_ = CameraBlendStyle::Cut;
    float blendTime_ = 0.f;
    float blendElapsed_ = 0.f;
    CameraPose lastOutput_;
    bool hasOutput_ = false;
};

}  // namespace engine
