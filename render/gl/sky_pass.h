#pragma once
// The background of a camera's view: a vertical gradient made from the camera's clear colour, drawn over
// the whole viewport before the meshes.
#include "render/frame/draw_list.h"
#include "render/gl/gl_api.h"
#include "render/gl/shader_program.h"

namespace render::gl {

// The sky's colours for a camera's clear colour: the colour itself at the horizon, deeper above and below.
struct SkyColours {
    engine::Color horizon;
    engine::Color zenith;
    engine::Color nadir;
    static SkyColours From(const engine::Color& clear);
};

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // Builds the program; false (logged) when it does not compile.
    bool Init();
    // Fills the bound viewport's pixels still at the far depth with the camera's sky; writes no depth.
    void Draw(const CameraView& camera);

private:
    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace render::gl
