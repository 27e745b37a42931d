/*
 * Keeps one multisampled framebuffer alive between frames. Begin rebuilds it when the size changes
 * and binds it, the caller draws, and Resolve copies the colour into the default framebuffer. A
 * failure is remembered, so a later Begin returns false without trying again, and Resolve then
 * finds no framebuffer and does nothing.
 */
#include "render/gl/multisample_target.h"

#include <algorithm>

#include "engine/core/debug.h"

namespace render::gl {

MultisampleTarget::~MultisampleTarget() {
    Free();
}

// The zeroed names make a second call harmless and make the next Begin build afresh. The GL
// context must be current, also when the destructor calls this.
void MultisampleTarget::Free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool MultisampleTarget::Begin(int width, int height) {
    // A failing return thus reports one sample; only success puts the allocated count back.
    samples_ = 1;
    if (failed_) return false;
    if (!framebuffer_ || width != width_ || height != height_) {
        Free();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // A driver limit of 8 gives 4 samples, a limit of 2 gives 2.
        const GLsizei samples = std::min<GLsizei>(kSamples, most);
        if (samples < 2) {
            engine::Debug::Log("this GL cannot multisample; edges are drawn without smoothing");
            failed_ = true;
            return false;
        }
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        // One packed buffer serves depth and stencil. Its sample count must equal the colour
        // buffer's, or the framebuffer is incomplete.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            engine::Debug::Log(
                "the multisampled framebuffer is incomplete on this driver; drawing without it");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Free();
            failed_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
        allocated_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    samples_ = allocated_;
    return true;
}

void MultisampleTarget::Resolve() {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box clips blits too, so one left enabled would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace render::gl
