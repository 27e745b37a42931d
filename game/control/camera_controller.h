#pragma once
// The scene's cameras and the game's camera moves: the fixed assembly view, the fight's follow camera with
// an offset that grows with the player's generation, and the slow-motion kill shot after the player's kills.
#include "engine/core/core.h"

namespace engine {
class Camera;
class CameraBrain;
class CameraOffset;
class Light;
class VirtualCamera;
}  // namespace engine

namespace game {

class CommonView;

class CameraController : public engine::Behaviour {
    ENGINE_COMPONENT(CameraController)
public:
    // Priorities the close-up is raised to and dropped back to.
    static constexpr int kActionCamIdlePriority = 9;
    static constexpr int kActionCamShownPriority = 12;
    // Fixed physics step at the top of the slow-motion ramp down, and for the ramp up and after it.
    static constexpr float kSlowStepBase = 0.01f;
    static constexpr float kNormalStep = 0.02f;
    // Scaled seconds the last kill's close-up is held before the slow-down begins.
    static constexpr float kLastKillCutHold = 0.6f;
    // Scaled seconds the follow offset takes to reach a new generation's offset.
    static constexpr float kOffsetBlendTime = 1.f;

    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::CameraBrain> cameraBrain;        // the rig's brain on the main camera
    engine::Ref<engine::VirtualCamera> virtualCam;       // the fight's follow camera
    engine::Ref<engine::CameraOffset> mainCameraOffset;  // the follow camera's offset extension
    engine::Ref<engine::VirtualCamera> secondActionCam;  // the kill close-up: 9 idle, 12 shown
    engine::Ref<engine::VirtualCamera> boosAssembleCam;  // the big-robot assembly view (raised to 12)
    engine::Ref<engine::VirtualCamera> bossFightCam;     // the boss duel view (raised to 15)
    engine::Ref<engine::VirtualCamera> bossGameOverCam;  // the duel's end view (raised to 20)
    engine::Ref<engine::Transform> assemblyCamPos;       // main camera pose on the assembly screen (local)
    engine::Ref<engine::Light> directionalLight;         // the scene's light, turned by the level end
    float slowMotionTime = 1.5f;       // T: the slow motion ramps down in T/3, holds T/5, ramps up in 2T/3
    float slowMotionScale = 0.3f;      // time scale at the bottom of the slow motion
    float cameraEaseOutTime = 0.2f;    // seconds of the blend back from the last kill's close-up
    bool isSlowMotionRunning = false;  // a slow motion runs; a further kill plays none

    // The assembly view: brain off, field of view 35, main camera at assemblyCamPos's local pose.
    void InitializeAssemblyCam();
    // The fight view: the brain on; the follow camera follows and looks at targetPlayer when given.
    void InitializeGamePlayCam(engine::Transform* targetPlayer = nullptr);
    // Blends the follow offset to (0, 0, offsetValue) over one scaled second. Older blends keep running.
    void SetOffset(float offsetValue);
    // The follow offset becomes zero at once.
    void ResetCameraOffset();
    // The kill shot: when player is the main player and no slow motion runs, the close-up takes the victim
    // and the slow motion begins.
    void DoActionSequence(CommonView* player, CommonView* opponentCView);
    // The slow motion of the time scale and physics step; cuts to the close-up when the kill was the last.
    engine::Routine DoSlowMotion(engine::Ref<CommonView> opponentCView);

private:
    engine::Routine BlendOffset(float offsetValue);
    // True when the spawner counts no opponent alive; without a spawner the kill is not taken as the last.
    static bool NoOpponentLeft();
    // True while the player's boost spin runs (it moves the offset itself).
    static bool IsBoostRunning();
};

}  // namespace game
