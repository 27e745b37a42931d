/*
 * Fills a DrawList with one frame of the scene. Both Collect overloads clear the list and settle
 * the camera, then hand over to CollectScene, which adds light, meshes and batches. That order
 * matters: the later steps read the camera, culling mask and light flags from the list itself.
 * Batches are drawn in the order they are appended, so what is added last lies on top.
 */
#include "render/frame/scene_collector.h"

#include "engine/camera/camera.h"
#include "engine/render_state/light.h"
#include "engine/render_state/quality_settings.h"
#include "engine/render_state/render_registry.h"
#include "engine/render_state/render_settings.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_settings.h"
#include "render/frame/blob_shadows.h"
#include "render/frame/camera_view.h"
#include "render/frame/canvas_batches.h"
#include "render/frame/mesh_draws.h"
#include "render/frame/video_overlay.h"
#include "render/frame/world_batches.h"

namespace render {
namespace {

// The brightest enabled directional light lights the scene (the game uses one).
const engine::Light* MainLight() {
    // Lights of zero or negative intensity never qualify, and the strict comparison lets the first
    // of several equally bright lights win. Null means the scene has no usable directional light.
    const engine::Light* best = nullptr;
    for (const engine::Light* light : engine::RenderRegistry::lights()) {
        if (light->type != engine::LightType::Directional || light->intensity <= 0) continue;
        if (!best || light->intensity > best->intensity) best = light;
    }
    return best;
}

}  // namespace

void SceneCollector::Collect(DrawList& out, int width, int height) {
    out.Clear();
    if (const engine::Camera* camera = engine::Camera::main()) {
        out.hasCamera = true;
        out.camera = ViewOf(*camera);
        out.cullingMask = camera->cullingMask;
    }
    CollectScene(out, width, height);
}

void SceneCollector::Collect(DrawList& out, const CameraView& view, int width, int height) {
    out.Clear();
    // The culling mask stays at the ~0 that Clear set, so a given view shows all layers whatever
    // the main camera hides.
    out.hasCamera = true;
    out.camera = view;
    CollectScene(out, width, height);
}

void SceneCollector::CollectScene(DrawList& out, int width, int height) {
    out.ambient = engine::RenderSettings::ambientLight;
    out.fog = {engine::RenderSettings::fog, engine::RenderSettings::fogColor,
               engine::RenderSettings::fogDensity};
    // Without a light, hasLight and shadows keep the false from Clear, and no blobs are added
    // either.
    if (const engine::Light* light = MainLight()) {
        out.hasLight = true;
        out.light.direction = light->direction();
        out.light.color = light->color;
        out.light.intensity = light->intensity;
        out.shadows =
            engine::QualitySettings::shadowsEnabled() && light->shadows != engine::LightShadows::None;
    }
    if (out.hasCamera) {
        MeshDraws::Add(out);
        // Without a shadow map, soft blobs keep what stands on the ground from seeming to float.
        if (out.hasLight && !out.shadows) BlobShadows::Add(out);
        WorldBatches::AddSprites(out);
        WorldBatches::AddParticles(out);
    }
    // Outside the camera test because overlay canvases are placed in pixels and need no camera.
    CanvasBatches::Add(out);
    // A showing rewarded video covers everything, like the full-screen ad it stands in for.
    if (engine::RewardedVideoSdk::IsShowing())
        VideoOverlay::Add(out, width, height, engine::RewardedVideoSdk::remainingSeconds(),
                          engine::ServiceSettings::Current().rewardedVideoSeconds);
}

}  // namespace render
