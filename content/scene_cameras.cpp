#include "content/scene_cameras.h"

#include "content/assembly/assembly_screen.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_offset.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render_state/light.h"
#include "game/control/camera_controller.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The level-end and duel cameras wait below the priorities the level end raises them to (12, 15, 20).
constexpr int kBossAssemblePriority = 8;
constexpr int kBossFightPriority = 7;
constexpr int kBossGameOverPriority = 6;

// The assembly pose: closer to the stage than its own viewpoint and tilted down, so that the robot stands
// large in the upper half and the slot rows fill the lower half, the outer slots still clear of the edges.
const Vector3 kAssemblyPoseShift{0, -0.1f, 1.4f};
constexpr float kAssemblyPitch = 5;

// A virtual camera that follows and looks at whatever it is given, from offset.
engine::VirtualCamera* MakeVirtualCamera(const char* name, int priority, const Vector3& offset, float fov) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(offset);
    object->transform()->LookAt(Vector3::zero());
    auto* cam = object->AddComponent<engine::VirtualCamera>();
    cam->Priority = priority;
    cam->followOffset = offset;
    cam->fieldOfView = fov;
    return cam;
}

}  // namespace

game::CameraController* BuildSceneCameras(engine::Transform* playerBossSpawnPos) {
    auto* controller = GameObject::Create("CameraController")->AddComponent<game::CameraController>();

    // The assembly pose, read as local position and rotation.
    GameObject* assemblyPose = GameObject::Create("AssemblyCamPos");
    assemblyPose->transform()->SetLocalPosition(assembly::AssemblyCameraPosition() + kAssemblyPoseShift);
    assemblyPose->transform()->SetLocalRotation(Quaternion::Euler(kAssemblyPitch, 0, 0));
    controller->assemblyCamPos = assemblyPose->transform();

    // A level opens on the assembly screen: the camera stands at the assembly pose and the brain is off
    // until the fight view switches it on.
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPositionAndRotation(assemblyPose->transform()->localPosition(),
                                                assemblyPose->transform()->localRotation());
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = assembly::kAssemblyFieldOfView;
    auto* brain = camera->AddComponent<engine::CameraBrain>();
    brain->SetEnabled(false);
    brain->defaultBlend = {engine::CameraBlendStyle::EaseInOut, 1.f};
    controller->mainCam = lens;
    controller->cameraBrain = brain;

    // The follow camera stands over the arena's centre, where the player's robot enters.
    engine::VirtualCamera* follow =
        MakeVirtualCamera("FollowCam", kFollowPriority, kFollowOffset, kFollowFieldOfView);
    controller->virtualCam = follow;
    controller->mainCameraOffset = follow->gameObject()->AddComponent<engine::CameraOffset>();

    // A three-quarter close-up of the victim, low enough to see it fall.
    controller->secondActionCam = MakeVirtualCamera(
        "SecondActionCam", game::CameraController::kActionCamIdlePriority, {2.5f, 2.6f, -4.f}, 40);
    controller->boosAssembleCam =
        MakeVirtualCamera("BoosAssembleCam", kBossAssemblePriority, {0, 4.5f, -12}, 45);
    controller->boosAssembleCam->Follow = playerBossSpawnPos;
    controller->boosAssembleCam->LookAt = playerBossSpawnPos;
    controller->bossFightCam = MakeVirtualCamera("BossFightCam", kBossFightPriority, {0, 5, -14}, 45);
    controller->bossGameOverCam =
        MakeVirtualCamera("BossGameOverCam", kBossGameOverPriority, {4, 3.5f, -9}, 40);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 1.1f;
    light->shadows = engine::LightShadows::Soft;
    controller->directionalLight = light;
    return controller;
}

}  // namespace content
