/*
 * Holds the frame's batches together: callers ask BatchFor for a batch by state, then append
 * vertices and indices to it, by hand or through AddQuad.
 */
#include "render/frame/draw_list.h"

namespace render {

// Ambient, fog and the camera and light values are left as they were; hasCamera and hasLight tell
// whether the last two count.
void DrawList::Clear() {
    hasCamera = false;
    cullingMask = ~0;
    hasLight = false;
    shadows = false;
    meshes.clear();
    batches.clear();
}

bool BatchState::operator==(const BatchState& other) const {
    auto sameMatrix = [](const std::optional<engine::Matrix4x4>& a,
                         const std::optional<engine::Matrix4x4>& b) {
        // Two empty values match, an empty and a set one do not; testing a first keeps an empty
        // optional from being read.
        return a.has_value() == b.has_value() && (!a || *a == *b);
    };
    auto sameRect = [](const std::optional<engine::Rect>& a, const std::optional<engine::Rect>& b) {
        return a.has_value() == b.has_value() &&
               (!a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height));
    };
    return space == other.space && blend == other.blend && texture == other.texture &&
           depthTest == other.depthTest && sameMatrix(viewProjection, other.viewProjection) &&
           sameRect(clip, other.clip);
}

// Only the last batch may grow, since order is what layers the picture: states A, B, A give three
// batches. The returned reference holds until another batch is added, which may move the vector's
// storage.
TriangleBatch& DrawList::BatchFor(const BatchState& state) {
    if (!batches.empty() && batches.back().state == state) return batches.back();
    TriangleBatch& batch = batches.emplace_back();
    batch.state = state;
    return batch;
}

TriangleBatch& DrawList::BatchFor(BatchSpace space, BlendMode blend, const engine::TexturePtr& texture) {
    BatchState state;
    state.space = space;
    state.blend = blend;
    state.texture = texture;
    return BatchFor(state);
}

void DrawList::AddQuad(TriangleBatch& batch, const engine::Vector3 corners[4], const engine::Vector2 uvs[4],
                       const engine::Color& color) {
    // With 4 vertices already present, the new indices are 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    for (int i = 0; i < 4; ++i) batch.vertices.push_back({corners[i], uvs[i], color});
    // Both windings are drawn (batches never cull), so the order only has to be consistent.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(base + i);
}

}  // namespace render
