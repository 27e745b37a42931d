/*
 * Draws a frame's meshes with instancing, first into a shadow map if shadows are on, then into the
 * framebuffer that was bound on entry. Prepare finds the GPU copies and tests them against the
 * view, BuildGroups arranges them into groups that are ranges of one instance array, Upload sends
 * that array, and DrawGroup draws one range. The order is fixed: the light's matrix needs the
 * receivers' box from Prepare, and BuildGroups needs that matrix to choose casters.
 */
#include "render/gl/mesh_pass.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "render/frame/frustum.h"
#include "render/gl/shaders.h"

namespace render::gl {
namespace {

// Determinant of the upper 3x3 part, stored by columns. A negative value means the transform
// mirrors and so reverses the triangles' winding: a scale of (-1, 1, 1) gives -1.
float Determinant3(const engine::Matrix4x4& m) {
    const float* a = m.m;
    return a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
           a[8] * (a[1] * a[6] - a[5] * a[2]);
}

// Length of the longest of the three axis columns, used to scale a bounding radius: a scale of (1,
// 3, 2) gives 3. Squared lengths are compared, so one root is enough.
float LargestAxisScale(const engine::Matrix4x4& m) {
    const float* a = m.m;
    const float x = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
    const float y = a[4] * a[4] + a[5] * a[5] + a[6] * a[6];
    const float z = a[8] * a[8] + a[9] * a[9] + a[10] * a[10];
    return std::sqrt(std::max({x, y, z}));
}

// Ambient light from above and from below, as shares of the scene's ambient colour.
constexpr float kSkyAmbientShare = 1.25f;
constexpr float kGroundAmbientShare = 0.55f;

engine::Vector3 ToLinear(const engine::Color& c) {
    auto channel = [](float v) { return v * v; };  // the shaders' gamma 2
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// Grows box by the corners of the local box [low, high] carried into the world.
void Enclose(engine::Bounds& box, bool& empty, const engine::Matrix4x4& localToWorld,
             const engine::Vector3& low, const engine::Vector3& high) {
    // Bits 0, 1 and 2 of i choose high or low for x, y and z: i = 5 gives (high.x, low.y, high.z).
    // A rotation can make any corner the outermost, so all eight are needed.
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
        const engine::Vector3 world = localToWorld.MultiplyPoint3x4(corner);
        if (empty) {
            // The first corner replaces the box, so nothing left in it from an earlier frame is
            // kept.
            box = engine::Bounds(world, engine::Vector3::zero());
            empty = false;
        } else {
            box.Encapsulate(world);
        }
    }
}

}  // namespace

MeshPass::~MeshPass() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool MeshPass::Init() {
    const char* dissolve = "#define DISSOLVE 1\n";
    // The chain stops at the first failure and leaves the later programs unbuilt; Draw therefore
    // asks each one whether it is ok before using it.
    const bool ok =
        lit_[0].Build("lit mesh", shaders::kLitVertex, shaders::kLitFragment) &&
        lit_[1].Build("lit mesh, dissolving", shaders::kLitVertex, shaders::kLitFragment, dissolve) &&
        shadow_[0].Build("shadow depth", shaders::kShadowVertex, shaders::kShadowFragment) &&
        shadow_[1].Build("shadow depth, dissolving", shaders::kShadowVertex, shaders::kShadowFragment,
                         dissolve);
    glGenBuffers(1, &instanceBuffer_);
    return ok;
}

// Records meshes outside the view too, because they may still cast shadows into it. The records
// point into the frame and the mesh cache, so they must not be used once either has changed; each
// Draw that gets this far refills them.
void MeshPass::Prepare(const DrawList& frame, GpuMeshCache& meshes, GpuTextureCache& textures) {
    prepared_.clear();
    prepared_.reserve(frame.meshes.size());
    noReceivers_ = true;
    const Frustum view = Frustum::FromMatrix(frame.camera.projection * frame.camera.worldToCamera);
    for (const MeshDraw& draw : frame.meshes) {
        const GpuMesh* gpu = meshes.Get(draw.mesh);
        if (!gpu) continue;
        const engine::Vector3 centre = draw.localToWorld.MultiplyPoint3x4(gpu->centre);
        const float radius = gpu->radius * LargestAxisScale(draw.localToWorld);
        const bool visible = view.Intersects(centre, radius);
        // A reveal selects the dissolving program just as a dissolve above 0 does.
        prepared_.push_back({&draw, gpu, textures.Get(draw.texture), centre, radius,
                             Determinant3(draw.localToWorld) < 0, draw.dissolve > 0 || draw.reveal, visible});
        if (visible && draw.receiveShadows && !draw.transparent)
            Enclose(receivers_, noReceivers_, draw.localToWorld, gpu->low, gpu->high);
    }
}

// Sorts the prepared meshes into casters, opaque and transparent groups and lays out their
// instance data in the same order. A mesh that both casts and is visible is packed twice, once for
// each pass.
void MeshPass::BuildGroups(const DrawList& frame, bool shadows,
                           const engine::Matrix4x4& lightViewProjection) {
    instances_.clear();
    casters_.clear();
    opaque_.clear();
    transparent_.clear();
    culled_ = 0;
    shadowCasters_ = 0;

    auto pack = [](const MeshDraw& draw) {
        Instance instance;
        // The matrix is copied as it is stored, by columns, which is how DrawGroup points the four
        // model slots at it.
        std::memcpy(instance.model, draw.localToWorld.m, sizeof(instance.model));
        instance.color[0] = draw.color.r;
        instance.color[1] = draw.color.g;
        instance.color[2] = draw.color.b;
        instance.color[3] = draw.color.a;
        instance.params[0] = draw.lit ? 1.f : 0.f;
        instance.params[1] = std::clamp(draw.dissolve, 0.f, 1.f);
        instance.params[2] = draw.receiveShadows ? 1.f : 0.f;
        instance.params[3] = 0.f;
        instance.reveal[0] = draw.revealBottom;
        instance.reveal[1] = draw.revealTop;
        instance.reveal[2] = draw.reveal ? 1.f : 0.f;
        instance.reveal[3] = 0.f;
        return instance;
    };
    // One instanced draw per (dissolving, mesh, texture, winding); the map keeps the order stable between
    // frames and puts the dissolving variant last, so the program changes once.
    using Key = std::tuple<bool, const GpuMesh*, GLuint, bool>;
    // Turns each bucket into one group. Its start is the array's size before its own instances are
    // added, so with 3 instances present a bucket of 2 covers instances 3 and 4.
    auto emit = [&](std::map<Key, std::vector<const MeshDraw*>>& buckets, std::vector<Group>& out) {
        for (auto& [key, draws] : buckets) {
            out.push_back({std::get<1>(key), std::get<2>(key), instances_.size(), draws.size(),
                           std::get<3>(key), std::get<0>(key)});
            for (const MeshDraw* draw : draws) instances_.push_back(pack(*draw));
        }
    };

    const Frustum light = Frustum::FromMatrix(lightViewProjection);
    std::map<Key, std::vector<const MeshDraw*>> opaque, casters;
    std::vector<const Prepared*> blended;
    for (const Prepared& p : prepared_) {
        const Key key{p.dissolving, p.mesh, p.texture, p.mirrored};
        // Tested before the visibility check below, which would skip casters that are off screen.
        if (shadows && p.draw->castShadows && !p.draw->transparent && light.Intersects(p.centre, p.radius))
            casters[key].push_back(p.draw);
        if (!p.visible) {
            ++culled_;
            continue;
        }
        if (p.draw->transparent)
            blended.push_back(&p);
        else
            opaque[key].push_back(p.draw);
    }
    // Casters must be emitted first, since the array's size straight afterwards is taken as their
    // count.
    emit(casters, casters_);
    shadowCasters_ = instances_.size();
    emit(opaque, opaque_);

    // Transparent: by queue, then sorting order, then far to near, each on its own so blending composes.
    const engine::Vector3 eye = frame.camera.position;
    // Squared distances sort the same way as distances and need no root. Full ties keep the draw
    // list's order, so equal surfaces do not swap between frames.
    std::stable_sort(blended.begin(), blended.end(), [&](const Prepared* a, const Prepared* b) {
        if (a->draw->renderQueue != b->draw->renderQueue) return a->draw->renderQueue < b->draw->renderQueue;
        if (a->draw->sortingOrder != b->draw->sortingOrder)
            return a->draw->sortingOrder < b->draw->sortingOrder;
        return (a->centre - eye).sqrMagnitude() > (b->centre - eye).sqrMagnitude();
    });
    for (const Prepared* p : blended) {
        transparent_.push_back({p->mesh, p->texture, instances_.size(), 1, p->mirrored, p->dissolving});
        instances_.push_back(pack(*p->draw));
    }
}

void MeshPass::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances_.size() * sizeof(Instance);
    // Growing to at least double keeps a slowly rising count from reallocating each frame: with
    // room for 1000 bytes, a need of 1100 gives 2000 and a need of 3000 gives 3000.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Expects lit_ or shadow_ as variants, with the dissolving program at index 1. The instance buffer
// must already be uploaded.
void MeshPass::DrawGroup(const Group& group, ShaderProgram* variants) {
    const ShaderProgram& program = variants[group.dissolving ? 1 : 0];
    // bound_ remembers the program in use to avoid needless switches. Code that changes the
    // program elsewhere must set it to null, or the next group could draw with the wrong one.
    if (bound_ != &program) {
        program.Use();
        bound_ = &program;
    }
    if (variants == lit_) glBindTexture(GL_TEXTURE_2D, group.texture);
    glBindVertexArray(group.mesh->vao);
    // The draw call below takes no first instance, so the instance slots are pointed at the
    // group's own start instead. glVertexAttribPointer records the buffer bound at that moment, so
    // this bind must come first. The pointers are kept in the mesh's vertex array, which other
    // groups share, so they are set again for each draw.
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
    glVertexAttribPointer(kAttribInstanceReveal, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, reveal)));
    // A mirrored mesh has its winding reversed; without the switch, back-face culling would remove
    // its outside.
    glFrontFace(group.mirrored ? GL_CCW : GL_CW);  // our meshes wind clockwise seen from outside
    glDrawElementsInstanced(GL_TRIANGLES, group.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(group.count));
    ++drawCalls_;
}

void MeshPass::SetLitUniforms(ShaderProgram& program, const DrawList& frame, bool shadows,
                              const engine::Matrix4x4& lightViewProjection) {
    // Uniforms are set on the program in use, so this must come first.
    program.Use();
    program.Set("uViewProjection", frame.camera.projection * frame.camera.worldToCamera);
    program.Set("uLightViewProjection", lightViewProjection);
    // The light's direction is the way its rays travel, so it is negated. One too short to
    // normalise counts as light from straight above.
    const engine::Vector3 toLight = frame.light.direction.magnitude() > 1e-5f
                                        ? -frame.light.direction.normalized()
                                        : engine::Vector3::up();
    program.Set("uToLight", toLight);
    const float intensity = frame.hasLight ? std::max(0.f, frame.light.intensity) : 0.f;
    program.Set("uLightColor", ToLinear(frame.light.color) * intensity);
    // The fill comes from the far side of the sun, a little from above.
    engine::Vector3 toFill(-toLight.x, 0, -toLight.z);
    // With the light directly overhead there is no horizontal part to normalise, so the fill
    // points up. Otherwise adding 0.35 to a unit horizontal vector raises it by about 19 degrees.
    toFill = toFill.magnitude() > 1e-3f ? (toFill.normalized() + engine::Vector3(0, 0.35f, 0)).normalized()
                                        : engine::Vector3::up();
    program.Set("uToFill", toFill);
    const engine::Vector3 ambient = ToLinear(frame.ambient);
    // An ambient channel of 0.5 is 0.25 once linear, giving 0.3125 from above and 0.1375 from
    // below.
    program.Set("uSkyAmbient", ambient * kSkyAmbientShare);
    program.Set("uGroundAmbient", ambient * kGroundAmbientShare);
    program.Set("uShadows", shadows ? 1 : 0);
    program.Set("uShadowTexel", shadowMap_.texelSize());
    // These are texture unit numbers and must agree with the units Draw binds: 1 for the shadow
    // map, 0 for the mesh's texture.
    program.Set("uShadowMap", 1);
    program.Set("uTexture", 0);
    program.Set("uCameraPosition", frame.camera.position);
    program.Set("uFog", frame.fog.enabled ? 1 : 0);
    program.Set("uFogColor", engine::Vector3(frame.fog.color.r, frame.fog.color.g, frame.fog.color.b));
    program.Set("uFogDensity", std::max(0.f, frame.fog.density));
}

void MeshPass::Draw(const DrawList& frame, GpuMeshCache& meshes, GpuTextureCache& textures, int width,
                    int height, SkyPass* sky) {
    drawCalls_ = 0;
    culled_ = 0;
    if (!lit_[0].ok() || !lit_[1].ok() || !frame.hasCamera) {
        if (sky) sky->Draw(frame.camera);
        return;
    }
    Prepare(frame, meshes, textures);
    if (prepared_.empty()) {
        if (sky) sky->Draw(frame.camera);
        return;
    }
    // Ensure stands last so that it is called only when the frame wants shadows and both depth
    // programs work.
    const bool shadows =
        frame.shadows && frame.hasLight && shadow_[0].ok() && shadow_[1].ok() && shadowMap_.Ensure();
    // Without receivers the box may still hold an earlier frame's extent, so null is passed
    // instead.
    const engine::Matrix4x4 lightViewProjection =
        shadows ? ShadowMap::FitLight(frame.camera, frame.light, noReceivers_ ? nullptr : &receivers_)
                : engine::Matrix4x4::identity();
    BuildGroups(frame, shadows, lightViewProjection);
    // Empty when no mesh is in view and none casts. Casters alone are enough to carry on.
    if (instances_.empty()) {
        if (sky) sky->Draw(frame.camera);
        return;
    }
    Upload();

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Other passes have changed the program since the last frame, so the remembered one no longer
    // counts.
    bound_ = nullptr;

    if (shadows) {
        // The frame may be going to the window or to a multisampled target, and to only part of
        // it, so the binding and viewport are read here and put back after the shadow pass.
        GLint target = 0, viewport[4] = {0, 0, width, height};
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        glGetIntegerv(GL_VIEWPORT, viewport);
        shadowMap_.BeginPass();
        for (ShaderProgram& program : shadow_) {
            program.Use();
            program.Set("uLightViewProjection", lightViewProjection);
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the casters' stored depth slightly away from the light, which reduces surfaces
        // shadowing themselves.
        glPolygonOffset(1.5f, 2.f);
        for (const Group& group : casters_) DrawGroup(group, shadow_);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }

    for (ShaderProgram& program : lit_) SetLitUniforms(program, frame, shadows, lightViewProjection);
    bound_ = nullptr;
    // Unit 0 is made active last because DrawGroup binds mesh textures to whichever unit is
    // active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Group& group : opaque_) DrawGroup(group, lit_);
    // After the opaque meshes, so the depth test spares the shading of every covered pixel.
    if (sky) {
        sky->Draw(frame.camera);
        // The sky pass uses its own program and may change culling, so both are set up afresh for
        // the transparent meshes.
        bound_ = nullptr;
        glEnable(GL_CULL_FACE);
    }

    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
        // = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent meshes are still hidden by opaque ones but write no depth, so they cannot
        // cut away others drawn after them.
        glDepthMask(GL_FALSE);
        for (const Group& group : transparent_) DrawGroup(group, lit_);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Unbinding keeps later index buffer binds from altering the last mesh's vertex array; the
    // front face and culling return to GL's defaults for the passes that follow.
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

}  // namespace render::gl
