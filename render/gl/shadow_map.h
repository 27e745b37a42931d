#pragma once
// One depth map rendered from the directional light over the part of the view near the camera.
#include "engine/math/math.h"
#include "render/frame/draw_list.h"
#include "render/gl/gl_api.h"

namespace render::gl {

class ShadowMap {
public:
    static constexpr int kSize = 1024;
    static constexpr float kDistance = 30.f;  // metres of view that receive shadows

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Creates the depth texture and framebuffer on first use; false (logged) when the driver refuses.
    bool Ensure();
    // Binds the map as the render target, cleared.
    void BeginPass();
    GLuint texture() const { return depth_; }
    float texelSize() const { return 1.f / kSize; }

    // Light view-projection covering the first kDistance metres of the camera's view, snapped to whole
    // texels so shadows do not shimmer while the camera moves.
    static engine::Matrix4x4 FitLight(const CameraView& camera, const DirectionalLight& light);

private:
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
    bool failed_ = false;
};

}  // namespace render::gl
