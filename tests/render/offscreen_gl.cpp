/*
 * Opens one hidden window with a renderer, shares it between tests, and offers the steps for
 * drawing and checking a frame. Get builds the context on first use and records a failure instead
 * of throwing it. CameraAt makes the view that a draw list carries, Render draws the list and
 * reads it back, and ScreenPoint says where in that image a world point lies.
 */
#include "tests/render/offscreen_gl.h"

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"

namespace test {

OffscreenGl& OffscreenGl::Get() {
    static OffscreenGl gl = [] {
        OffscreenGl made;
        render::WindowOptions options;
        options.offscreen = true;
        options.width = kWidth;
        options.height = kHeight;
        auto opened = render::Window::Open(options);
        if (!opened.window) {
            made.failure = opened.message;
            return made;
        }
        made.window = std::move(opened.window);
        made.renderer = std::make_unique<render::SceneRenderer>();
        if (!made.renderer->Init()) {
            // The window is kept even so: a null renderer marks the failure, and tests that need
            // just a window can still run.
            made.renderer.reset();
            made.failure = "the renderer's shaders do not build";
        }
        return made;
    }();
    return gl;
}

render::CameraView CameraAt(const engine::Vector3& position, const engine::Vector3& lookAt,
                            const engine::Color& clear, float farPlane) {
    render::CameraView view;
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(lookAt - position);
    view.position = position;
    view.forward = rotation * engine::Vector3::forward();
    view.worldToCamera = engine::Matrix4x4::LookAtView(position, rotation);
    view.projection = engine::Matrix4x4::Perspective(
        60, static_cast<float>(OffscreenGl::kWidth) / OffscreenGl::kHeight, 0.3f, farPlane);
    view.clearColor = clear;
    return view;
}

engine::Vector2 ScreenPoint(const render::CameraView& view, const engine::Vector3& world) {
    const engine::Vector3 ndc = (view.projection * view.worldToCamera).MultiplyPoint(world);
    // Clip-space y points up and image rows go down, so y = 1 maps to row 0 and y = -1 to 960.
    return {(ndc.x * 0.5f + 0.5f) * OffscreenGl::kWidth, (0.5f - ndc.y * 0.5f) * OffscreenGl::kHeight};
}

render::Image Render(const render::DrawList& frame) {
    auto& gl = OffscreenGl::Get();
    gl.renderer->Draw(frame, OffscreenGl::kWidth, OffscreenGl::kHeight);
    return gl.renderer->ReadPixels(OffscreenGl::kWidth, OffscreenGl::kHeight);
}

}  // namespace test
