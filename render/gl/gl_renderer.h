#pragma once
// Draws a DrawList into the current GL context's default framebuffer: clear, the camera's sky, meshes
// (with shadows), then triangle batches, four samples a pixel where the driver allows (the window's own
// samples, or a multisampled target resolved at the end) or the meshes edge-filtered. Owns every GL object
// the frame needs.
#include <memory>

#include "render/frame/draw_list.h"
#include "render/gl/edge_filter_pass.h"
#include "render/gl/gpu_mesh_cache.h"
#include "render/gl/gpu_texture_cache.h"
#include "render/gl/mesh_pass.h"
#include "render/gl/multisample_target.h"
#include "render/gl/sky_pass.h"
#include "render/gl/triangle_pass.h"
#include "render/image.h"

namespace render::gl {

struct FrameStats {
    size_t meshDrawCalls = 0;
    size_t meshesCulled = 0;   // outside the view
    size_t shadowCasters = 0;  // drawn into the shadow map
    size_t batchDrawCalls = 0;
    size_t meshesUploaded = 0;  // in total since start
    size_t texturesUploaded = 0;
    int samples = 1;            // per pixel, in the last frame
    bool edgeFiltered = false;  // the last frame's 3D went through the edge filter instead
};

// How edges are smoothed: four samples a pixel, or (cheap on a software rasteriser) the edge filter over
// the drawn 3D before the UI goes on top, or not at all.
enum class Antialiasing { Multisample, EdgeFilter, None };

class GlRenderer {
public:
    // Needs a current GL 3.3 core (or GLES 3) context; false (logged) when the programs do not build.
    bool Init();
    // Draws frame at width x height drawable pixels.
    void Draw(const DrawList& frame, int width, int height);
    // The default framebuffer's back buffer as it is now (call before the swap).
    Image ReadPixels(int width, int height) const;
    FrameStats stats() const;
    // How frames are smoothed where the window has no samples of its own (Multisample by default; a
    // software rasteriser pays for that in frame time).
    void SetAntialiasing(Antialiasing mode) { antialiasing_ = mode; }
    void SetMultisampling(bool on) { antialiasing_ = on ? Antialiasing::Multisample : Antialiasing::None; }

private:
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    MeshPass meshPass_;
    TrianglePass trianglePass_;
    SkyPass skyPass_;
    MultisampleTarget multisample_;
    EdgeFilterPass edgeFilter_;
    int windowSamples_ = 0;  // of the default framebuffer, read once
    Antialiasing antialiasing_ = Antialiasing::Multisample;
    int samples_ = 1;
    bool edgeFiltered_ = false;
    uint64_t frames_ = 0;
};

}  // namespace render::gl
