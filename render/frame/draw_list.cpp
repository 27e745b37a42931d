#include "render/frame/draw_list.h"

namespace render {

void DrawList::Clear() {
    hasCamera = false;
    hasLight = false;
    shadows = false;
    meshes.clear();
    batches.clear();
}

TriangleBatch& DrawList::BatchFor(BatchSpace space, BlendMode blend, const engine::TexturePtr& texture) {
    if (!batches.empty()) {
        TriangleBatch& last = batches.back();
        if (last.space == space && last.blend == blend && last.texture == texture) return last;
    }
    TriangleBatch& batch = batches.emplace_back();
    batch.space = space;
    batch.blend = blend;
    batch.texture = texture;
    return batch;
}

void DrawList::AddQuad(TriangleBatch& batch, const engine::Vector3 corners[4], const engine::Vector2 uvs[4],
                       const engine::Color& color) {
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    for (int i = 0; i < 4; ++i) batch.vertices.push_back({corners[i], uvs[i], color});
    // Both windings are drawn (batches never cull), so the order only has to be consistent.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(base + i);
}

}  // namespace render
