#pragma once
// A multisampled colour and depth framebuffer the frame is drawn into when the window's own has no
// samples (offscreen windows, screenshots), resolved into the default framebuffer at the end.
#include "render/gl/gl_api.h"

namespace render::gl {

class MultisampleTarget {
public:
    static constexpr int kSamples = 4;

    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Binds the target at width x height, made or resized as needed; false (and the default framebuffer
    // bound) where this GL cannot multisample, logged once.
    bool Begin(int width, int height);
    // Resolves the drawn frame into the default framebuffer and leaves that bound.
    void Resolve();
    // Samples per pixel the last frame was drawn with (1 when it could not multisample).
    int samples() const { return samples_; }

private:
    void Free();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 1;
    int allocated_ = 1;
    bool failed_ = false;
};

}  // namespace render::gl
