/*
 * Runs a frame through the passes in a fixed order: clear, meshes and sky, optional edge filter,
 * triangle batches, then the resolve if a multisampled target was used. The mesh and triangle
 * passes share one texture cache. Init has to run first with the context current, because it also
 * reads the window's sample count, which Draw uses to choose the target.
 */
#include "render/gl/gl_renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/debug.h"

namespace render::gl {

bool GlRenderer::Init() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    engine::Debug::Logf("renderer: {} on {}", version ? version : "?", renderer ? renderer : "?");
    const bool meshes = meshPass_.Init();
    const bool triangles = trianglePass_.Init();
    const bool sky = skyPass_.Init();
    edgeFilter_.Init();  // without it frames go unfiltered
    // GL_SAMPLES describes the bound draw framebuffer, so the window's has to be bound before
    // asking.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    windowSamples_ = samples;
    CheckErrors("renderer start");
    return meshes && triangles && sky;
}

void GlRenderer::Draw(const DrawList& frame, int width, int height) {
    // Sizes of 0 or less become 1, which keeps the viewport and the filter's 1 / width valid.
    width = std::max(1, width);
    height = std::max(1, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool ownTarget =
        antialiasing_ == Antialiasing::Multisample && windowSamples_ < 2 && multisample_.Begin(width, height);
    // When Begin is not tried or returns false, the frame counts the window's own samples; a
    // window that reports 0 counts as 1.
    samples_ = ownTarget ? multisample_.samples() : std::max(1, windowSamples_);
    // A frame without a camera is the UI alone: nothing to filter.
    edgeFiltered_ =
        antialiasing_ == Antialiasing::EdgeFilter && samples_ < 2 && frame.hasCamera && edgeFilter_.ok();
    glViewport(0, 0, width, height);
    const engine::Color clear =
        frame.hasCamera ? frame.camera.clearColor : engine::Color(0.05f, 0.05f, 0.06f, 1);
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    // glClear obeys the depth mask, so with writes off the previous frame's depth would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Meshes draw in the camera's part of the screen (all of it unless the camera says otherwise).
    const engine::Rect& v = frame.camera.viewport;
    if (frame.hasCamera && v.width > 0 && v.height > 0) {
        // The viewport does not limit glClear, so the screen outside the camera's part already
        // holds the clear colour.
        glViewport(static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLsizei>(v.width),
                   static_cast<GLsizei>(v.height));
        meshPass_.Draw(frame, meshes_, textures_, static_cast<int>(v.width), static_cast<int>(v.height),
                       &skyPass_);
    } else {
        meshPass_.Draw(frame, meshes_, textures_, width, height, frame.hasCamera ? &skyPass_ : nullptr);
    }
    // The filter and the batches work on the whole frame, so undo the camera's smaller viewport.
    glViewport(0, 0, width, height);
    // Before the triangle batches, so the UI's text and edges stay crisp.
    if (edgeFiltered_) edgeFilter_.Apply(width, height);
    trianglePass_.Draw(frame, textures_, width, height);
    if (ownTarget) multisample_.Resolve();

    // Freed meshes and textures give their GPU copies back now and then, not every frame.
    if (++frames_ % 120 == 0) {
        // The counter is raised before the test, so the first sweep follows frame 120.
        meshes_.ReleaseUnused();
        textures_.ReleaseUnused();
    }
    CheckErrors("frame");
}

// Gives an empty image for a size of 0 or less. GL returns the bottom row first, so rows are
// copied in reverse: at height 3, picture row 0 comes from GL row 2 and picture row 2 from GL row
// 0.
Image GlRenderer::ReadPixels(int width, int height) const {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    std::vector<uint8_t> bottomUp(image.rgba.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    // The window's alpha is meaningless for a picture: make it opaque.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    CheckErrors("read pixels");
    return image;
}

FrameStats GlRenderer::stats() const {
    FrameStats stats;
    stats.meshDrawCalls = meshPass_.lastDrawCalls();
    stats.meshesCulled = meshPass_.lastCulled();
    stats.shadowCasters = meshPass_.lastShadowCasters();
    stats.batchDrawCalls = trianglePass_.lastDrawCalls();
    stats.meshesUploaded = meshes_.uploadCount();
    stats.texturesUploaded = textures_.uploadCount();
    stats.samples = samples_;
    stats.edgeFiltered = edgeFiltered_;
    return stats;
}

}  // namespace render::gl
