#pragma once
// Draws a frame's triangle batches in order: world batches through the camera (depth-tested, not written),
// screen batches in pixels over everything.
#include "render/frame/draw_list.h"
#include "render/gl/gpu_texture_cache.h"
#include "render/gl/shader_program.h"

namespace render::gl {

class TrianglePass {
public:
    TrianglePass() = default;
    ~TrianglePass();
    TrianglePass(const TrianglePass&) = delete;
    TrianglePass& operator=(const TrianglePass&) = delete;

    bool Init();
    void Draw(const DrawList& frame, GpuTextureCache& textures, int width, int height);
    size_t lastDrawCalls() const { return drawCalls_; }

private:
    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    size_t drawCalls_ = 0;
};

}  // namespace render::gl
