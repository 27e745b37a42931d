#pragma once
// The engine's view of the renderer: draws the current scene in the Render phase of every frame and
// reads the result back for screenshots. Needs a current GL context (a Window).
#include <memory>

#include "render/frame/draw_list.h"
#include "render/frame/scene_collector.h"
#include "render/gl/gl_renderer.h"
#include "render/image.h"

namespace render {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the GL programs; false (logged) when this GL cannot run them.
    bool Init();
    // Draws the scene at engine::Screen's size in every frame's Render phase until removed.
    void InstallRenderHook();
    void RemoveRenderHook();

    // Collects and draws the scene now at width x height.
    void DrawScene(int width, int height);
    // Draws a frame made by hand (tests, benchmarks).
    void Draw(const DrawList& frame, int width, int height);
    // What the last frame drew, as gathered from the scene.
    const DrawList& lastFrame() const { return frame_; }
    Image ReadPixels(int width, int height) const { return gl_.ReadPixels(width, height); }
    gl::FrameStats stats() const { return gl_.stats(); }
    // How edges are smoothed where the window has no samples of its own (Multisample by default); see
    // GlRenderer::SetAntialiasing.
    void SetAntialiasing(gl::Antialiasing mode) { gl_.SetAntialiasing(mode); }
    void SetMultisampling(bool on) { gl_.SetMultisampling(on); }

private:
    gl::GlRenderer gl_;
    SceneCollector collector_;
    DrawList frame_;
    bool hooked_ = false;
};

}  // namespace render
