/*
 * Draws soft dark discs on the ground beneath objects as simple shadows. Add first walks the mesh
 * renderers once, merging the bounds of casters that share a root transform and collecting large
 * shadow-receiving boxes as grounds. It then finds the ground under each group, fades the disc
 * with height and appends it to one alpha-blended world-space batch. Grounds are treated as flat
 * tops of their bounding boxes.
 */
#include "render/frame/blob_shadows.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/render_registry.h"
#include "render/frame/frustum.h"
#include "render/frame/layer_mask.h"

namespace render {
namespace {

constexpr float kLift = 0.015f;  // above the floor's paint, below nothing that stands on it
constexpr int kSegments = 14;

bool Casts(const engine::MeshRenderer& renderer) {
    if (renderer.shadowCastingMode != engine::ShadowCastingMode::On) return false;
    const auto& materials = renderer.sharedMaterials();
    // No materials at all counts as casting, whereas a list holding only null, transparent or
    // unlit materials does not.
    if (materials.empty()) return true;
    for (const auto& m : materials)
        if (m && !m->isTransparent() && m->shader != engine::ShaderKind::Unlit) return true;
    return false;
}

// A fan of two rings: dark in the middle, fading to nothing at the rim.
void AddBlob(TriangleBatch& batch, const engine::Vector3& centre, float radius, float alpha) {
    // The batch may already hold other blobs, so the indices below are offset by its current size.
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    const engine::Color dark(0, 0, 0, alpha);
    batch.vertices.push_back({centre, {0.5f, 0.5f}, dark});
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i) / kSegments;
        const engine::Vector3 d(std::cos(a), 0, std::sin(a));
        batch.vertices.push_back(
            {centre + d * (radius * 0.7f), {0.5f, 0.5f}, engine::Color(0, 0, 0, alpha * 0.8f)});
        batch.vertices.push_back({centre + d * radius, {0.5f, 0.5f}, engine::Color(0, 0, 0, 0)});
    }
    for (uint32_t i = 0; i < kSegments; ++i) {
        const uint32_t j = (i + 1) % kSegments;
        // Ring vertices alternate inner and outer after the centre. For the last segment, i = 13
        // and j = 0, so the inner pair is base + 27 and base + 1, which closes the circle.
        const uint32_t inner0 = base + 1 + 2 * i, outer0 = inner0 + 1;
        const uint32_t inner1 = base + 1 + 2 * j, outer1 = inner1 + 1;
        // One triangle from the centre to the inner ring, then two for the strip out to the rim.
        batch.indices.insert(batch.indices.end(),
                             {base, inner0, inner1, inner0, outer0, outer1, inner0, outer1, inner1});
    }
}

}  // namespace

void BlobShadows::Add(DrawList& out) {
    struct Group {
        engine::Bounds box;
    };
    std::unordered_map<const engine::Transform*, Group> groups;
    std::vector<engine::Bounds> grounds;
    for (const engine::MeshRenderer* renderer : engine::RenderRegistry::meshRenderers()) {
        if (!renderer->mesh || !renderer->transform() || !DrawnByMask(*renderer, out.cullingMask)) continue;
        const engine::Bounds box = renderer->bounds();
        const engine::Vector3 size = box.size();
        if (renderer->receiveShadows && size.x * size.z >= kGroundArea) grounds.push_back(box);
        if (!Casts(*renderer)) continue;
        // Grouping by root gives an object built from several meshes one blob instead of
        // overlapping ones.
        const engine::Transform* root = renderer->transform()->root();
        auto [it, fresh] = groups.try_emplace(root, Group{box});
        if (!fresh) it->second.box.Encapsulate(box);
    }
    if (groups.empty() || grounds.empty()) return;

    const Frustum view = Frustum::FromMatrix(out.camera.projection * out.camera.worldToCamera);
    BatchState state;
    state.space = BatchSpace::World;
    state.blend = BlendMode::Alpha;
    TriangleBatch* batch = nullptr;
    for (const auto& [root, group] : groups) {
        const engine::Vector3 low = group.box.min(), high = group.box.max();
        const float wide = std::max(high.x - low.x, high.z - low.z);
        // Skips groups too wide for a blob, such as scenery gathered under one root, and those
        // with no horizontal extent.
        if (wide > kWidest || wide <= 0) continue;
        const engine::Vector3 middle = group.box.center;
        // The highest ground top under the middle, no higher than the object's foot.
        float ground = -INFINITY;
        for (const engine::Bounds& g : grounds) {
            const engine::Vector3 gl = g.min(), gh = g.max();
            if (middle.x < gl.x || middle.x > gh.x || middle.z < gl.z || middle.z > gh.z) continue;
            // The 0.05 margin keeps a slightly sunken foot on its ground: with the foot at 1.00
            // and tops at 0, 1.04 and 3, the choice is 1.04. The negative height then clamps to 0,
            // giving full darkness.
            if (gh.y <= low.y + 0.05f && gh.y > ground) ground = gh.y;
        }
        // Still minus infinity when no ground lies under the middle, as over a gap.
        if (!std::isfinite(ground)) continue;
        const float fade = 1.f - std::clamp((low.y - ground) / kFadeHeight, 0.f, 1.f);
        if (fade <= 0) continue;
        const engine::Vector3 centre(middle.x, ground + kLift, middle.z);
        // A width of 1 gives a radius of 0.7, against a half width of 0.5.
        const float radius = wide * 0.6f + 0.1f;  // a little past the object's own outline
        if (!view.Intersects(centre, radius)) continue;
        // Fetched at the first visible blob, so a view without any requests no batch.
        if (!batch) batch = &out.BatchFor(state);
        AddBlob(*batch, centre, radius, kDarkness * fade);
    }
}

}  // namespace render
