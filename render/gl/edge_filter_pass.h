#pragma once
// Smooths the edges of a frame already drawn, cheaply enough for a software rasteriser: the bound
// framebuffer's colour is copied into a texture and drawn back through a luma-based edge filter (a few
// taps a pixel), leaving flat areas and the depth buffer as they were.
#include "render/gl/gl_api.h"
#include "render/gl/shader_program.h"

namespace render::gl {

class EdgeFilterPass {
public:
    EdgeFilterPass() = default;
    ~EdgeFilterPass();
    EdgeFilterPass(const EdgeFilterPass&) = delete;
    EdgeFilterPass& operator=(const EdgeFilterPass&) = delete;

    // Builds the program; false (logged) when it does not compile.
    bool Init();
    bool ok() const { return program_.ok(); }
    // Filters the bound (single-sampled) framebuffer's width x height pixels in place.
    void Apply(int width, int height);

private:
    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace render::gl
