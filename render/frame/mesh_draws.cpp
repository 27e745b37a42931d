#include "render/frame/mesh_draws.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/render_registry.h"
#include "render/frame/layer_mask.h"

namespace render {
namespace {

MeshDraw FromMaterial(const engine::MeshRenderer& renderer, const engine::Matrix4x4& localToWorld,
                      const engine::Material* material) {
    MeshDraw draw;
    draw.mesh = renderer.mesh;
    draw.localToWorld = localToWorld;
    draw.castShadows = renderer.shadowCastingMode == engine::ShadowCastingMode::On;
    draw.receiveShadows = renderer.receiveShadows;
    draw.sortingOrder = renderer.sortingOrder;
    if (!material) return draw;  // no material: plain white, lit, opaque
    draw.color = material->color;
    draw.texture = material->mainTexture;
    draw.transparent = material->isTransparent();
    draw.renderQueue = material->renderQueue();
    draw.lit = material->shader != engine::ShaderKind::Unlit;
    if (material->HasProperty("_clip")) draw.dissolve = material->GetFloat("_clip");
    return draw;
}

}  // namespace

void MeshDraws::Add(DrawList& out) {
    const auto& renderers = engine::RenderRegistry::meshRenderers();
    out.meshes.reserve(out.meshes.size() + renderers.size());
    for (const engine::MeshRenderer* renderer : renderers) {
        if (!renderer->mesh || !renderer->transform() || !DrawnByMask(*renderer, out.cullingMask)) continue;
        const engine::Matrix4x4 localToWorld = renderer->transform()->localToWorldMatrix();
        // Shared materials: asking for material() would make per-renderer copies just to read them.
        const auto& materials = renderer->sharedMaterials();
        if (materials.empty()) {
            out.meshes.push_back(FromMaterial(*renderer, localToWorld, nullptr));
            continue;
        }
        for (const auto& material : materials)
            out.meshes.push_back(FromMaterial(*renderer, localToWorld, material.get()));
    }
}

}  // namespace render
