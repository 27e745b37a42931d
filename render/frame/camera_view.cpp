/*
 * Copies a scene camera's matrices, pose, clear colour, clip distances and pixel rectangle into a
 * plain CameraView.
 */
#include "render/frame/camera_view.h"

#include "engine/camera/camera.h"
#include "engine/core/transform.h"

namespace render {

CameraView ViewOf(const engine::Camera& camera) {
    CameraView view;
    view.worldToCamera = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    // A camera without a transform keeps CameraView's defaults: at the origin, looking along +z.
    if (const engine::Transform* t = camera.transform()) {
        view.position = t->position();
        view.forward = t->forward();
    }
    view.clearColor = camera.backgroundColor;
    view.nearClip = camera.nearClipPlane;
    view.farClip = camera.farClipPlane;
    view.viewport = camera.pixelRect();
    return view;
}

}  // namespace render
