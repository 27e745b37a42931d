/*
 * Turns engine meshes into vertex array objects ready for instanced drawing, kept in a map by mesh
 * address. Get compares an entry's weak owner and version with the mesh and calls Upload when
 * either differs. Upload filters the triangles, fills in missing normals and texture coordinates,
 * and measures the bounds. ReleaseUnused, Get and the destructor all make GL calls, so the context
 * must be current for each.
 */
#include "render/gl/gpu_mesh_cache.h"

#include <algorithm>
#include <vector>

#include "engine/core/debug.h"

namespace render::gl {
namespace {

// One interleaved vertex as it lies in the buffer. Upload takes its attribute offsets from this
// struct, but the component counts are written out there and must change along with it.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// Smooth normals from the triangles, for meshes that arrive without (or with a wrong count of) normals.
std::vector<engine::Vector3> ComputeNormals(const engine::Mesh& mesh, const std::vector<uint32_t>& indices) {
    // A cross product is as long as twice its triangle's area, so larger triangles weigh more in
    // the sum. The indices must already be in range; Upload passes its filtered list.
    std::vector<engine::Vector3> normals(mesh.vertices.size(), engine::Vector3::zero());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto& a = mesh.vertices[indices[i]];
        const auto& b = mesh.vertices[indices[i + 1]];
        const auto& c = mesh.vertices[indices[i + 2]];
        // Clockwise seen from outside in a left-handed world: (b - a) x (c - a) points outwards.
        const engine::Vector3 n = engine::Vector3::Cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    // A vertex that no kept triangle uses, or whose triangles have no area or cancel out, points
    // up instead of being divided by a length of zero.
    for (auto& n : normals) n = n.magnitude() > 1e-12f ? n.normalized() : engine::Vector3::up();
    return normals;
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, entry] : entries_) Free(entry.gpu);
}

const GpuMesh* GpuMeshCache::Get(const engine::MeshPtr& mesh) {
    if (!mesh || mesh->vertices.empty() || mesh->indices.size() < 3) return nullptr;
    // A mesh seen for the first time gets a blank entry here, whose expired owner forces the
    // upload below.
    Entry& entry = entries_[mesh.get()];
    const bool sameMesh = !entry.owner.expired() && entry.owner.lock() == mesh;
    if (!sameMesh || entry.version != mesh->version) {
        entry.owner = mesh;
        entry.version = mesh->version;
        Upload(*mesh, entry.gpu);
        ++uploads_;
    }
    // A mesh whose triangles were all dropped gives null, and is not uploaded again until its
    // version changes. The pointer leads into the map entry: adding other meshes leaves it valid,
    // but erasing this entry in ReleaseUnused does not.
    return entry.gpu.indexCount > 0 ? &entry.gpu : nullptr;
}

void GpuMeshCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
    // Triangles that name a vertex the mesh does not have are dropped, not drawn from garbage.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices.size());
    size_t dropped = 0;
    const size_t vertexCount = mesh.vertices.size();
    // One or two indices left over at the end are ignored: 7 indices make 2 triangles.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            ++dropped;
            continue;
        }
        indices.insert(indices.end(), {a, b, c});
    }
    if (dropped)
        engine::Debug::LogErrorf("mesh '{}': {} triangles name vertices beyond its {}; they are not drawn",
                                 mesh.name, dropped, vertexCount);

    const bool normalsUsable = mesh.normals.size() == vertexCount;
    const std::vector<engine::Vector3> computed =
        normalsUsable ? std::vector<engine::Vector3>{} : ComputeNormals(mesh, indices);
    const auto& normals = normalsUsable ? mesh.normals : computed;
    const bool uvUsable = mesh.uv.size() == vertexCount;

    std::vector<PackedVertex> packed(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        const auto& p = mesh.vertices[i];
        const auto& n = normals[i];
        const engine::Vector2 uv = uvUsable ? mesh.uv[i] : engine::Vector2(0, 0);
        packed[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }

    // A second upload keeps the GL names and replaces only the contents of the buffers.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array object, so it must be made while that
    // object is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    // Per-instance slots: enabled here, pointed at the instance buffer by each draw.
    for (GLuint slot = kAttribInstanceModel; slot <= kAttribInstanceReveal; ++slot) {
        // A divisor of 1 moves these slots on once per instance instead of once per vertex.
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(indices.size());

    // Reading vertex 0 relies on Get having turned away meshes without vertices.
    engine::Vector3 low = mesh.vertices[0], high = mesh.vertices[0];
    for (const auto& v : mesh.vertices) {
        low = engine::Vector3::Min(low, v);
        high = engine::Vector3::Max(high, v);
    }
    gpu.centre = (low + high) * 0.5f;
    gpu.low = low;
    gpu.high = high;
    gpu.radius = 0;
    // The sphere is centred on the box and reaches the farthest vertex: for (0,0,0), (2,0,0) and
    // (0,2,0) the centre is (1,1,0) and the radius about 1.41.
    for (const auto& v : mesh.vertices) gpu.radius = std::max(gpu.radius, (v - gpu.centre).magnitude());
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    // Zeroed names make a second Free do nothing and would make Upload create new objects.
    gpu = {};
}

}  // namespace render::gl
