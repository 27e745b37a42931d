#include "game/control/camera_controller.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_offset.h"
#include "engine/camera/virtual_camera.h"
#include "game/combat/common_view.h"
#include "game/control/controller.h"
#include "game/control/player_controller.h"
#include "game/control/robot_spawn_controller.h"

namespace game {

using engine::CameraBlendStyle;
using engine::Mathf;
using engine::Time;
using engine::Vector3;

namespace {

// Time summed in floats counts as arrived this close to its end, so that 50 steps of 0.02 make 1 s.
constexpr float kTimeEpsilon = 1e-4f;

bool Arrived(float elapsed, float length) {
    return elapsed >= length - kTimeEpsilon;
}

// elapsed / length clamped to [0, 1]; a length of zero or less counts as already done.
float Progress(float elapsed, float length) {
    return Arrived(elapsed, length) || length <= 0 ? 1.f : Mathf::Clamp01(elapsed / length);
}

}  // namespace

void CameraController::InitializeAssemblyCam() {
    if (!mainCam) {
        engine::Debug::LogError("CameraController: no main camera for the assembly view");
        return;
    }
    mainCam->fieldOfView = 35;
    if (cameraBrain) cameraBrain->SetEnabled(false);  // the camera stays where it is put here
    if (assemblyCamPos)
        mainCam->transform()->SetPositionAndRotation(assemblyCamPos->localPosition(),
                                                     assemblyCamPos->localRotation());
    if (secondActionCam) secondActionCam->Priority = kActionCamIdlePriority;
}

void CameraController::InitializeGamePlayCam(engine::Transform* targetPlayer) {
    if (mainCam)
        if (auto* brain = mainCam->GetComponent<engine::CameraBrain>()) brain->SetEnabled(true);
    if (targetPlayer && virtualCam) {
        virtualCam->Follow = targetPlayer;
        virtualCam->LookAt = targetPlayer;
    }
}

void CameraController::SetOffset(float offsetValue) {
    if (!mainCameraOffset || IsBoostRunning()) return;
    StartRoutine(BlendOffset(offsetValue));
}

bool CameraController::IsBoostRunning() {
    return Controller::self && Controller::self->playerController &&
           Controller::self->playerController->isBoostRunning;
}

engine::Routine CameraController::BlendOffset(float offsetValue) {
    const engine::Ref<engine::CameraOffset> offset = mainCameraOffset;
    const Vector3 from = offset->offset;
    const Vector3 to(0, 0, offsetValue);
    float elapsed = 0;
    do {
        // The boost spin owns the offset while it runs; its end returns it to the generation's offset.
        if (!offset || IsBoostRunning()) co_return;
        elapsed += Time::deltaTime;
        // Slerp: a blend that starts from the zero offset of a fresh level must not divide by its length.
        offset->offset = Vector3::Slerp(from, to, Progress(elapsed, kOffsetBlendTime));
        co_await engine::NextFrame();
    } while (!Arrived(elapsed, kOffsetBlendTime));
}

void CameraController::ResetCameraOffset() {
    if (mainCameraOffset) mainCameraOffset->offset = Vector3::zero();
}

void CameraController::DoActionSequence(CommonView* player, CommonView* opponentCView) {
    if (!player || !player->GetIsThisMainPlayer() || isSlowMotionRunning) return;
    if (secondActionCam) {
        engine::Transform* target = opponentCView && opponentCView->playerCameraTargetRefObj
                                        ? opponentCView->playerCameraTargetRefObj->transform()
                                        : nullptr;
        secondActionCam->Follow = target;
        secondActionCam->LookAt = target;
    }
    isSlowMotionRunning = true;
    StartRoutine(DoSlowMotion(opponentCView));
}

bool CameraController::NoOpponentLeft() {
    const Controller* registry = Controller::self.get();
    return registry && registry->robotSpawnController &&
           registry->robotSpawnController->aliveOpponentCounter <= 0;
}

engine::Routine CameraController::DoSlowMotion(engine::Ref<CommonView> /*opponentCView*/) {
    const float length = slowMotionTime;
    const float scale = slowMotionScale;
    isSlowMotionRunning = true;

    if (NoOpponentLeft()) {
        // The last kill: cut to the victim before the slow-down.
        if (cameraBrain) cameraBrain->defaultBlend.style = CameraBlendStyle::Cut;
        if (secondActionCam) secondActionCam->Priority = kActionCamShownPriority;
        co_await engine::Wait(kLastKillCutHold);
        if (cameraBrain) cameraBrain->defaultBlend.style = CameraBlendStyle::EaseIn;
    }

    // Down in real time, so that the ramp keeps its length while time slows.
    float rampTime = length / 3;
    float elapsed = 0;
    do {
        elapsed += Time::unscaledDeltaTime;
        const float f = Progress(elapsed, rampTime);
        Time::fixedDeltaTime = kSlowStepBase + (kSlowStepBase * scale - kSlowStepBase) * f;
        Time::timeScale = 1 + (scale - 1) * f;
        co_await engine::NextFrame();
    } while (!Arrived(elapsed, rampTime));

    co_await engine::Wait(length / 5);

    // Up by a fixed amount per frame, whatever the frame's length.
    rampTime = length - length / 3;
    elapsed = 0;
    if (cameraBrain) cameraBrain->defaultBlend.time = rampTime;
    Time::fixedDeltaTime = kNormalStep;
    do {
        elapsed += kNormalStep;
        Time::timeScale = scale + (1 - scale) * Progress(elapsed, rampTime);
        co_await engine::NextFrame();
    } while (!Arrived(elapsed, rampTime));

    if (NoOpponentLeft() && cameraBrain) {
        cameraBrain->defaultBlend.style = CameraBlendStyle::EaseIn;
        cameraBrain->defaultBlend.time = cameraEaseOutTime;
    }
    if (secondActionCam) {
        secondActionCam->Priority = kActionCamIdlePriority;
        secondActionCam->Follow = nullptr;
        secondActionCam->LookAt = nullptr;
    }
    isSlowMotionRunning = false;
}

}  // namespace game
