/*
 * Copies the bound framebuffer's colour into a texture and redraws it over the same pixels through
 * the filter program. Init builds the program and the GL objects once; Apply does nothing until
 * that has succeeded. Apply returns with depth testing and depth writes on, with blending, culling
 * and the scissor test off, and with the viewport at the full size it was given.
 */
#include "render/gl/edge_filter_pass.h"

#include "render/gl/shaders.h"

namespace render::gl {

EdgeFilterPass::~EdgeFilterPass() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// A failed build returns before any GL object is made, so the handles stay 0 and the destructor
// skips them.
bool EdgeFilterPass::Init() {
    if (!program_.Build("edge filter", shaders::kEdgeFilterVertex, shaders::kEdgeFilterFragment))
        return false;
    // One triangle covering the whole clip square.
    const float corners[] = {-1, -1, 3, -1, -1, 3};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void EdgeFilterPass::Apply(int width, int height) {
    if (!ok() || width <= 0 || height <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // glCopyTexSubImage2D needs storage that already exists, so it is allocated here when the size
    // changes. The stored size starts at 0 x 0, which makes the first call allocate.
    if (width != width_ || height != height_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        width_ = width;
        height_ = height;
    }
    glDisable(GL_SCISSOR_TEST);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    program_.Use();
    program_.Set("uFrame", 0);
    program_.Set("uTexel",
                 engine::Vector2(1.f / static_cast<float>(width), 1.f / static_cast<float>(height)));
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace render::gl
