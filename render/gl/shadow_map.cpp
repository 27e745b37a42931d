#include "render/gl/shadow_map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"

namespace render::gl {

using engine::Matrix4x4;
using engine::Vector3;

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteTextures(1, &depth_);
}

bool ShadowMap::Ensure() {
    if (failed_) return false;
    if (framebuffer_) return true;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // Depth only: GLES 3 has glDrawBuffers/glReadBuffer too.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        engine::Debug::LogError(
            "shadow map framebuffer is incomplete on this driver; drawing without shadows");
        failed_ = true;
        return false;
    }
    return true;
}

void ShadowMap::BeginPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
}

Matrix4x4 ShadowMap::FitLight(const CameraView& camera, const DirectionalLight& light) {
    const Matrix4x4 viewProjection = camera.projection * camera.worldToCamera;
    const Matrix4x4 clipToWorld = viewProjection.inverse();
    const float farDistance = std::min(kDistance, camera.farClip);
    float farNdc = camera.projection.MultiplyPoint(Vector3(0, 0, farDistance)).z;
    if (!std::isfinite(farNdc)) farNdc = 1.f;
    farNdc = std::clamp(farNdc, -1.f, 1.f);

    // The slice of the view frustum that gets shadows, as a bounding sphere (stable under rotation).
    Vector3 corners[8];
    Vector3 centre = Vector3::zero();
    int n = 0;
    for (float z : {-1.f, farNdc})
        for (float y : {-1.f, 1.f})
            for (float x : {-1.f, 1.f}) {
                corners[n] = clipToWorld.MultiplyPoint(Vector3(x, y, z));
                centre += corners[n];
                ++n;
            }
    centre = centre / 8.f;
    float radius = 0.5f;
    for (const auto& c : corners) radius = std::max(radius, (c - centre).magnitude());
    radius = std::ceil(radius);

    Vector3 direction = light.direction.magnitude() > 1e-5f ? light.direction.normalized() : Vector3::down();
    const Vector3 up =
        std::abs(Vector3::Dot(direction, Vector3::up())) > 0.99f ? Vector3::forward() : Vector3::up();
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(direction, up);
    const Matrix4x4 lightView = Matrix4x4::LookAtView(Vector3::zero(), rotation);

    // Snap the centre to whole texels in light space.
    Vector3 c = lightView.MultiplyPoint3x4(centre);
    const float texel = 2.f * radius / kSize;
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Casters up to 60 m towards the light from the slice still throw their shadow into it.
    const Matrix4x4 projection = Matrix4x4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                                  c.z - radius - 60.f, c.z + radius);
    return projection * lightView;
}

}  // namespace render::gl
