#pragma once
// Draws a frame's mesh renderers: opaque ones instanced by mesh, then transparent ones far to near, lit by
// one directional light and ambient, with an optional shadow map from that light.
#include <vector>

#include "render/frame/draw_list.h"
#include "render/gl/gpu_mesh_cache.h"
#include "render/gl/gpu_texture_cache.h"
#include "render/gl/shader_program.h"
#include "render/gl/shadow_map.h"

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
    // framebuffer of the given size.
    void Draw(const DrawList& frame, GpuMeshCache& meshes, GpuTextureCache& textures, int width, int height);
    size_t lastDrawCalls() const { return drawCalls_; }

private:
    struct Instance {
        float model[16];
        float color[4];
        float params[4];  // lit, dissolve, receives shadows, unused
    };
    struct Group {
        const GpuMesh* mesh;
        GLuint texture;
        size_t first;  // into instances_
        size_t count;
        bool mirrored;  // negative determinant: the winding flips
        bool castShadows;
    };
    void BuildGroups(const DrawList& frame, GpuMeshCache& meshes, GpuTextureCache& textures);
    void DrawGroup(const Group& group, bool bindTexture);

    ShaderProgram lit_;
    ShaderProgram shadow_;
    ShadowMap shadowMap_;
    GLuint instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    std::vector<Group> opaque_;
    std::vector<Group> transparent_;
    size_t drawCalls_ = 0;
};

}  // namespace render::gl
