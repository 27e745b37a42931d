/*
 * Paints the background gradient with a single oversized triangle. Init builds the program and
 * records the geometry once; Draw derives three colours from the camera's clear colour, hands them
 * to the shader, and does nothing if the program was not built. Draw counts on a depth buffer
 * already cleared to the far value, and leaves culling and blending off.
 */
#include "render/gl/sky_pass.h"

#include <algorithm>

#include "render/gl/shaders.h"

namespace render::gl {
namespace {

constexpr float kZenithShade = 0.55f;
constexpr float kNadirShade = 0.8f;

engine::Vector3 Rgb(const engine::Color& c) {
    return {c.r, c.g, c.b};
}

engine::Color Shade(const engine::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1};
}

}  // namespace

// Clamping comes before shading, so an overbright red of 1.5 gives 1 at the horizon, 0.55 at the
// zenith and 0.8 at the nadir.
SkyColours SkyColours::From(const engine::Color& clear) {
    const engine::Color horizon(std::clamp(clear.r, 0.f, 1.f), std::clamp(clear.g, 0.f, 1.f),
                                std::clamp(clear.b, 0.f, 1.f), 1);
    return {horizon, Shade(horizon, kZenithShade), Shade(horizon, kNadirShade)};
}

SkyPass::~SkyPass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::Init() {
    if (!program_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment)) return false;
    // One triangle covering the whole clip square.
    const float corners[] = {-1, -1, 3, -1, -1, 3};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this moment, which is why Draw binds only the
    // array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

void SkyPass::Draw(const CameraView& camera) {
    if (!program_.ok()) return;
    const SkyColours sky = SkyColours::From(camera.clearColor);
    program_.Use();
    program_.Set("uClipToWorld", (camera.projection * camera.worldToCamera).inverse());
    program_.Set("uCameraPosition", camera.position);
    program_.Set("uHorizon", Rgb(sky.horizon));
    program_.Set("uZenith", Rgb(sky.zenith));
    program_.Set("uNadir", Rgb(sky.nadir));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // the triangle lies on the far plane: only where nothing was drawn
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth writes must come back on, because the mask also blocks later depth clears.
    glDepthMask(GL_TRUE);
}

}  // namespace render::gl
