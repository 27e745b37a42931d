#pragma once
// GPU copies of meshes: each Mesh is uploaded once and again only when its version changes.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render_state/mesh.h"
#include "render/gl/gl_api.h"

namespace render::gl {

// Vertex attribute slots shared by every mesh program.
enum MeshAttribute : GLuint {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUv = 2,
    kAttribInstanceModel = 3,  // four columns: 3, 4, 5, 6
    kAttribInstanceColor = 7,
    kAttribInstanceParams = 8,  // lit, dissolve, receives shadows, unused
    kAttribInstanceReveal = 9,  // reveal bottom, top (world y), on, unused
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    engine::Vector3 centre{0, 0, 0};  // local bounding sphere of the vertices, for culling
    float radius = 0;
    engine::Vector3 low{0, 0, 0};  // local box of the vertices, for fitting the shadow map
    engine::Vector3 high{0, 0, 0};
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The uploaded copy of mesh (uploading it now if new or edited); null for a null or empty mesh.
    const GpuMesh* Get(const engine::MeshPtr& mesh);
    // Frees the copies of meshes nobody holds any more.
    void ReleaseUnused();
    size_t size() const { return entries_.size(); }
    uint64_t uploadCount() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<engine::Mesh> owner;  // tells a freed mesh from a new one at the same address
        uint64_t version = 0;
        GpuMesh gpu;
    };
    static void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const engine::Mesh*, Entry> entries_;
    uint64_t uploads_ = 0;
};

}  // namespace render::gl
