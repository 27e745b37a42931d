#include "render/gl/mesh_pass.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "render/gl/shaders.h"

namespace render::gl {
namespace {

float Determinant3(const engine::Matrix4x4& m) {
    const float* a = m.m;
    return a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
           a[8] * (a[1] * a[6] - a[5] * a[2]);
}

}  // namespace

MeshPass::~MeshPass() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool MeshPass::Init() {
    const bool ok = lit_.Build("lit mesh", shaders::kLitVertex, shaders::kLitFragment) &&
                    shadow_.Build("shadow depth", shaders::kShadowVertex, shaders::kShadowFragment);
    glGenBuffers(1, &instanceBuffer_);
    return ok;
}

void MeshPass::BuildGroups(const DrawList& frame, GpuMeshCache& meshes, GpuTextureCache& textures) {
    instances_.clear();
    opaque_.clear();
    transparent_.clear();

    auto pack = [](const MeshDraw& draw) {
        Instance instance;
        std::memcpy(instance.model, draw.localToWorld.m, sizeof(instance.model));
        instance.color[0] = draw.color.r;
        instance.color[1] = draw.color.g;
        instance.color[2] = draw.color.b;
        instance.color[3] = draw.color.a;
        instance.params[0] = draw.lit ? 1.f : 0.f;
        instance.params[1] = std::clamp(draw.dissolve, 0.f, 1.f);
        instance.params[2] = draw.receiveShadows ? 1.f : 0.f;
        instance.params[3] = 0.f;
        return instance;
    };

    // Opaque: one instanced draw per (mesh, texture, winding, shadow casting).
    using Key = std::tuple<const GpuMesh*, GLuint, bool, bool>;
    std::map<Key, std::vector<const MeshDraw*>> buckets;
    struct Blended {
        const GpuMesh* mesh;
        GLuint texture;
        const MeshDraw* draw;
        float distance;
    };
    std::vector<Blended> blended;
    for (const MeshDraw& draw : frame.meshes) {
        const GpuMesh* gpu = meshes.Get(draw.mesh);
        if (!gpu) continue;
        const GLuint texture = textures.Get(draw.texture);
        if (draw.transparent) {
            const float distance = (draw.localToWorld.GetPosition() - frame.camera.position).sqrMagnitude();
            blended.push_back({gpu, texture, &draw, distance});
            continue;
        }
        buckets[Key{gpu, texture, Determinant3(draw.localToWorld) < 0, draw.castShadows}].push_back(&draw);
    }
    for (auto& [key, draws] : buckets) {
        Group group{std::get<0>(key), std::get<1>(key), instances_.size(),
                    draws.size(),     std::get<2>(key), std::get<3>(key)};
        for (const MeshDraw* draw : draws) instances_.push_back(pack(*draw));
        opaque_.push_back(group);
    }
    // Transparent: by queue, then far to near, each on its own so blending composes in order.
    std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.draw->renderQueue != b.draw->renderQueue) return a.draw->renderQueue < b.draw->renderQueue;
        if (a.draw->sortingOrder != b.draw->sortingOrder) return a.draw->sortingOrder < b.draw->sortingOrder;
        return a.distance > b.distance;
    });
    for (const Blended& b : blended) {
        transparent_.push_back(
            {b.mesh, b.texture, instances_.size(), 1, Determinant3(b.draw->localToWorld) < 0, false});
        instances_.push_back(pack(*b.draw));
    }

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void MeshPass::DrawGroup(const Group& group, bool bindTexture) {
    if (bindTexture) glBindTexture(GL_TEXTURE_2D, group.texture);
    glBindVertexArray(group.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const size_t base = group.first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kAttribInstanceModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
    glVertexAttribPointer(kAttribInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(kAttribInstanceParams, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, params)));
    glFrontFace(group.mirrored ? GL_CCW : GL_CW);  // our meshes wind clockwise seen from outside
    glDrawElementsInstanced(GL_TRIANGLES, group.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(group.count));
    ++drawCalls_;
}

void MeshPass::Draw(const DrawList& frame, GpuMeshCache& meshes, GpuTextureCache& textures, int width,
                    int height) {
    drawCalls_ = 0;
    if (!lit_.ok() || !frame.hasCamera) return;
    BuildGroups(frame, meshes, textures);
    if (instances_.empty()) return;

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const bool shadows = frame.shadows && frame.hasLight && shadow_.ok() && shadowMap_.Ensure();
    engine::Matrix4x4 lightViewProjection;
    if (shadows) {
        lightViewProjection = ShadowMap::FitLight(frame.camera, frame.light);
        shadowMap_.BeginPass();
        shadow_.Use();
        shadow_.Set("uLightViewProjection", lightViewProjection);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.f);
        for (const Group& group : opaque_)
            if (group.castShadows) DrawGroup(group, false);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, width, height);
    }

    lit_.Use();
    lit_.Set("uViewProjection", frame.camera.projection * frame.camera.worldToCamera);
    lit_.Set("uLightViewProjection", lightViewProjection);
    const engine::Vector3 toLight = frame.light.direction.magnitude() > 1e-5f
                                        ? -frame.light.direction.normalized()
                                        : engine::Vector3::up();
    lit_.Set("uToLight", toLight);
    const float intensity = frame.hasLight ? std::max(0.f, frame.light.intensity) : 0.f;
    lit_.Set("uLightColor",
             engine::Vector3(frame.light.color.r, frame.light.color.g, frame.light.color.b) * intensity);
    lit_.Set("uAmbient", engine::Vector3(frame.ambient.r, frame.ambient.g, frame.ambient.b));
    lit_.Set("uShadows", shadows ? 1 : 0);
    lit_.Set("uShadowTexel", shadowMap_.texelSize());
    lit_.Set("uShadowMap", 1);
    lit_.Set("uTexture", 0);
    lit_.Set("uCameraPosition", frame.camera.position);
    lit_.Set("uFog", frame.fog.enabled ? 1 : 0);
    lit_.Set("uFogColor", engine::Vector3(frame.fog.color.r, frame.fog.color.g, frame.fog.color.b));
    lit_.Set("uFogDensity", std::max(0.f, frame.fog.density));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Group& group : opaque_) DrawGroup(group, true);

    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Group& group : transparent_) DrawGroup(group, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

}  // namespace render::gl
