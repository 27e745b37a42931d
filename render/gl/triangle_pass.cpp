/*
 * Streams a frame's triangle batches to the GPU in list order, with one indexed draw call for each
 * batch that is not skipped. Init builds the program and records the vertex layout in a vertex
 * array. Draw then sets projection, viewport, depth test, scissor and blending afresh for each
 * batch, so no batch inherits these from the one before, and refills the same two buffers with its
 * data.
 */
#include "render/gl/triangle_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/gl/shaders.h"

namespace render::gl {

TrianglePass::~TrianglePass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool TrianglePass::Init() {
    if (!program_.Build("triangles", shaders::kTrianglesVertex, shaders::kTrianglesFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The index buffer binding is stored in the vertex array, so it must be made while vao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(TriangleVertex));
    glEnableVertexAttribArray(0);
    // The attribute pointers capture vertexBuffer_ by name. Draw replaces only that buffer's
    // contents, so this layout stays valid for every batch.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(TriangleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(TriangleVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(TriangleVertex, color)));
    glBindVertexArray(0);
    return true;
}

void TrianglePass::Draw(const DrawList& frame, GpuTextureCache& textures, int width, int height) {
    // Reset before the early return, so that a frame with nothing to draw reports 0 rather than
    // the previous count.
    drawCalls_ = 0;
    if (!program_.ok() || frame.batches.empty()) return;
    const engine::Matrix4x4 frameWorld = frame.camera.projection * frame.camera.worldToCamera;
    // Pixels with the origin bottom-left; a deep z range so canvas depth never clips.
    const engine::Matrix4x4 screen = engine::Matrix4x4::Ortho(
        0, static_cast<float>(std::max(1, width)), 0, static_cast<float>(std::max(1, height)), -1e5f, 1e5f);
    program_.Use();
    program_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array, and
    // the uploads below need it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Blended triangles test depth without writing it, so among themselves the list order alone
    // decides what covers what.
    glDepthMask(GL_FALSE);

    // A camera viewport without a positive size means the whole target.
    const engine::Rect cameraViewport =
        frame.camera.viewport.width > 0 && frame.camera.viewport.height > 0
            ? frame.camera.viewport
            : engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    for (const TriangleBatch& batch : frame.batches) {
        const BatchState& state = batch.state;
        if (batch.indices.empty() || batch.vertices.empty()) continue;
        const bool world = state.space == BatchSpace::World;
        // A world batch needs a matrix from somewhere: its own viewProjection, or the frame's
        // camera. With neither it is skipped.
        if (world && !frame.hasCamera && !state.viewProjection) continue;
        program_.Set("uProjection", world ? state.viewProjection.value_or(frameWorld) : screen);
        // World batches of the frame's camera share its part of the screen; the rest use all of it.
        if (world && !state.viewProjection)
            glViewport(static_cast<GLint>(cameraViewport.x), static_cast<GLint>(cameraViewport.y),
                       static_cast<GLsizei>(cameraViewport.width),
                       static_cast<GLsizei>(cameraViewport.height));
        else
            glViewport(0, 0, width, height);
        // Screen batches ignore their depthTest flag and are drawn over whatever the meshes left.
        if (world && state.depthTest) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        if (state.clip) {
            glEnable(GL_SCISSOR_TEST);
            const engine::Rect& r = *state.clip;
            // The clip is in target pixels from the bottom-left, whatever the viewport. Sizes are
            // held at 0 or more because GL rejects a negative one and would keep the previous
            // batch's scissor box.
            glScissor(static_cast<GLint>(std::floor(r.x)), static_cast<GLint>(std::floor(r.y)),
                      static_cast<GLsizei>(std::max(0.f, std::ceil(r.width))),
                      static_cast<GLsizei>(std::max(0.f, std::ceil(r.height))));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Additive adds colour times alpha and keeps the target's alpha: 0.5 at alpha 0.5 over 0.2
        // gives 0.45. The other mode gives 0.25 + 0.1 = 0.35 there, and builds up coverage: alpha
        // 0.5 over 0.5 becomes 0.75.
        if (state.blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, textures.Get(state.texture));
        // Respecifying the whole store lets the driver hand out fresh memory instead of waiting
        // for the previous batch's draw to finish with the old one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(TriangleVertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint32_t)), batch.indices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // The depth mask and scissor would also limit the next frame's clears, so they must not stay
    // as the last batch left them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
}

}  // namespace render::gl
