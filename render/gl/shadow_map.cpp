/*
 * Keeps a depth-only render target for shadows and computes the light matrix used to fill it.
 * Ensure creates the texture and framebuffer and has to succeed before BeginPass, which otherwise
 * would bind a missing or incomplete target. FitLight touches no GL state: it collects corner
 * points into light-space boxes, overlaps them, and builds an orthographic projection aligned to
 * the map's texels.
 */
#include "render/gl/shadow_map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"

namespace render::gl {

using engine::Matrix4x4;
using engine::Vector3;

// Deleting GL names needs the context that made them, so the map has to be destroyed while that
// context is still current.
ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteTextures(1, &depth_);
}

// A failure is remembered and not retried. The failed_ test comes first because a failed attempt
// leaves framebuffer_ non-zero, which would otherwise read as success on the next call.
bool ShadowMap::Ensure() {
    if (failed_) return false;
    if (framebuffer_) return true;
    GLint previous = 0;  // the frame's own target stays bound
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Turns sampling into a depth test: a lookup gives 1 where the reference depth is at most the
    // stored depth and 0 where something nearer the light covers it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // Depth only: GLES 3 has glDrawBuffers/glReadBuffer too.
    const GLenum none = GL_NONE;
    // Has to precede the status check: desktop GL can report a framebuffer incomplete when its
    // draw or read buffer names an attachment without an image.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        engine::Debug::LogError(
            "shadow map framebuffer is incomplete on this driver; drawing without shadows");
        failed_ = true;
        return false;
    }
    return true;
}

// Leaves the map bound and the viewport at kSize, so the caller must restore both after the pass.
// The clear obeys the depth mask and the scissor test: depth writes must be on and scissoring off
// for it to reach the whole map.
void ShadowMap::BeginPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
}

namespace {

// A box in light space.
struct Span {
    Vector3 low{0, 0, 0};
    Vector3 high{0, 0, 0};
    // While this is set, low and high are placeholders. Without it the first Add would merge with
    // the zero vectors and every box would include the origin.
    bool empty = true;
    void Add(const Vector3& p) {
        low = empty ? p : Vector3::Min(low, p);
        high = empty ? p : Vector3::Max(high, p);
        empty = false;
    }
};

}  // namespace

Matrix4x4 ShadowMap::FitLight(const CameraView& camera, const DirectionalLight& light,
                              const engine::Bounds* receivers) {
    Vector3 direction = light.direction.magnitude() > 1e-5f ? light.direction.normalized() : Vector3::down();
    // A direction within about 8 degrees of vertical is nearly parallel to the usual up vector,
    // which would leave the look rotation undefined, so another axis stands in.
    const Vector3 up =
        std::abs(Vector3::Dot(direction, Vector3::up())) > 0.99f ? Vector3::forward() : Vector3::up();
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(direction, up);
    // The view sits at the world origin rather than at the camera, so light-space coordinates
    // change only when the light turns. The texel snapping below depends on that.
    const Matrix4x4 lightView = Matrix4x4::LookAtView(Vector3::zero(), rotation);

    // The slice of the view frustum that may get shadows, in light space.
    const Matrix4x4 clipToWorld = (camera.projection * camera.worldToCamera).inverse();
    const float farDistance = std::min(kDistance, camera.farClip);
    // Finds the clip depth of a point farDistance straight ahead, which becomes the far face of
    // the slice.
    float farNdc = camera.projection.MultiplyPoint(Vector3(0, 0, farDistance)).z;
    if (!std::isfinite(farNdc)) farNdc = 1.f;
    farNdc = std::clamp(farNdc, -1.f, 1.f);
    Span slice;
    for (float z : {-1.f, farNdc})
        for (float y : {-1.f, 1.f})
            for (float x : {-1.f, 1.f})
                slice.Add(lightView.MultiplyPoint3x4(clipToWorld.MultiplyPoint(Vector3(x, y, z))));

    // Narrowed to what takes shadows there, when that overlaps the slice at all.
    Span fit = slice;
    if (receivers) {
        Span box;
        const Vector3 lo = receivers->min(), hi = receivers->max();
        for (int i = 0; i < 8; ++i)
            box.Add(lightView.MultiplyPoint3x4(
                Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z)));
        const Vector3 low = Vector3::Max(slice.low, box.low), high = Vector3::Min(slice.high, box.high);
        if (low.x < high.x && low.y < high.y) {
            // Sideways the fit is the overlap, but in depth it takes the whole receiver box. With
            // a slice of x -10 to 30 and a box of x -5 to 5, the fit is x -5 to 5.
            fit.low = Vector3(low.x, low.y, box.low.z);
            fit.high = Vector3(high.x, high.y, box.high.z);
        }
    }

    // Whole metres of extent and whole texels of position: the map's grid stays put from frame to frame.
    const float halfX = std::max(0.5f, std::ceil((fit.high.x - fit.low.x) * 0.5f + 0.25f));
    const float halfY = std::max(0.5f, std::ceil((fit.high.y - fit.low.y) * 0.5f + 0.25f));
    const float texelX = 2.f * halfX / kSize, texelY = 2.f * halfY / kSize;
    // With a half extent of 11 a texel is 22 / 1024, about 0.0215, and a centre at 3.05 moves down
    // to texel 141, about 3.029.
    const float cx = std::floor((fit.low.x + fit.high.x) * 0.5f / texelX) * texelX;
    const float cy = std::floor((fit.low.y + fit.high.y) * 0.5f / texelY) * texelY;
    // Casters up to 60 m towards the light from the receivers still throw their shadow onto them.
    const Matrix4x4 projection =
        Matrix4x4::Ortho(cx - halfX, cx + halfX, cy - halfY, cy + halfY, fit.low.z - 60.f, fit.high.z + 1.f);
    return projection * lightView;
}

}  // namespace render::gl
