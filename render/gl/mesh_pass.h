#pragma once
// Draws a frame's mesh renderers: opaque ones instanced by mesh and texture, then transparent ones by queue
// and far to near, lit by one directional light, sky/ground ambient, fill and rim, with an optional shadow
// map from that light fitted to what takes shadows in view.
// Meshes outside the view (or, for the shadow map, outside the light's box) are culled on the CPU.
#include <vector>

#include "render/frame/draw_list.h"
#include "render/gl/gpu_mesh_cache.h"
#include "render/gl/gpu_texture_cache.h"
#include "render/gl/shader_program.h"
#include "render/gl/shadow_map.h"
#include "render/gl/sky_pass.h"

namespace render::gl {

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Compiles the programs; false (logged) when they do not build.
    bool Init();
    // Fills the depth map from the light (when the frame asks for shadows), then draws into the bound
    // framebuffer of the given size; `sky` (when given) fills what the opaque meshes left uncovered.
    void Draw(const DrawList& frame, GpuMeshCache& meshes, GpuTextureCache& textures, int width, int height,
              SkyPass* sky = nullptr);
    size_t lastDrawCalls() const { return drawCalls_; }
    size_t lastCulled() const { return culled_; }
    size_t lastShadowCasters() const { return shadowCasters_; }

private:
    struct Instance {
        float model[16];
        float color[4];
        float params[4];  // lit, dissolve, receives shadows, unused
        float reveal[4];  // bottom, top (world y), on, unused
    };
    struct Group {
        const GpuMesh* mesh;
        GLuint texture;
        size_t first;  // into instances_
        size_t count;
        bool mirrored;    // negative determinant: the winding flips
        bool dissolving;  // drawn by the program variant that can discard
    };
    // Prepared once per draw entry: its GPU mesh and texture, world bounding sphere and winding.
    struct Prepared {
        const MeshDraw* draw;
        const GpuMesh* mesh;
        GLuint texture;
        engine::Vector3 centre;
        float radius;
        bool mirrored;
        bool dissolving;
        bool visible;  // in the camera's view
    };
    // Also gathers the world box of the visible opaque meshes that take shadows (the map is fitted to it).
    void Prepare(const DrawList& frame, GpuMeshCache& meshes, GpuTextureCache& textures);
    void BuildGroups(const DrawList& frame, bool shadows, const engine::Matrix4x4& lightViewProjection);
    void Upload();
    void SetLitUniforms(ShaderProgram& program, const DrawList& frame, bool shadows,
                        const engine::Matrix4x4& lightViewProjection);
    // Draws with the lit (or, for the shadow map, the depth) program variant the group needs.
    void DrawGroup(const Group& group, ShaderProgram* variants);

    // Index 0: plain, 1: dissolving. The plain variants never discard, so depth tests stay early.
    ShaderProgram lit_[2];
    ShaderProgram shadow_[2];
    const ShaderProgram* bound_ = nullptr;
    ShadowMap shadowMap_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<Prepared> prepared_;
    engine::Bounds receivers_;
    bool noReceivers_ = true;
    std::vector<Instance> instances_;
    std::vector<Group> casters_;
    std::vector<Group> opaque_;
    std::vector<Group> transparent_;
    size_t drawCalls_ = 0;
    size_t culled_ = 0;
    size_t shadowCasters_ = 0;
};

}  // namespace render::gl
