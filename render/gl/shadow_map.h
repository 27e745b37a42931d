#pragma once
// One depth map rendered from the directional light over what takes shadows in view (an arena's ground and
// all on it), no farther than kDistance from the camera.
#include "engine/math/math.h"
#include "render/frame/draw_list.h"
#include "render/gl/gl_api.h"

namespace render::gl {

class ShadowMap {
public:
    static constexpr int kSize = 1024;
    static constexpr float kDistance = 60.f;  // metres of view that receive shadows at most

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

    // Light view-projection covering `receivers` (the world box of what takes shadows in view; null for
    // none) where it lies within the first kDistance metres of the camera's view, sized in whole metres and
    // snapped to whole texels so shadows do not shimmer while the camera moves.
    static engine::Matrix4x4 FitLight(const CameraView& camera, const DirectionalLight& light,
                                      const engine::Bounds* receivers = nullptr);

private:
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
    bool failed_ = false;
};

}  // namespace render::gl
