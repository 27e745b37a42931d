#include "render/frame/mesh_draws.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/render_registry.h"
#include "render/frame/layer_mask.h"

namespace render {
namespace {

// False when the material hides the mesh altogether (a reveal that has not begun).
bool FromMaterial(const engine::MeshRenderer& renderer, const engine::Matrix4x4& localToWorld,
                  const engine::Material* material, MeshDraw& draw) {
    draw.mesh = renderer.mesh;
    draw.localToWorld = localToWorld;
    draw.castShadows = renderer.shadowCastingMode == engine::ShadowCastingMode::On;
    draw.receiveShadows = renderer.receiveShadows;
    draw.sortingOrder = renderer.sortingOrder;
    if (!material) return true;  // no material: plain white, lit, opaque
    draw.color = material->color;
    draw.texture = material->mainTexture;
    draw.transparent = material->isTransparent();
    draw.renderQueue = material->renderQueue();
    draw.lit = material->shader != engine::ShaderKind::Unlit;
    const float clip = material->HasProperty("_clip") ? material->GetFloat("_clip") : 0;
    if (!material->IsKeywordEnabled(engine::Material::kRevealKeyword)) {
        draw.dissolve = clip;
        return true;
    }
    if (clip <= 0) return false;
    if (clip < 1) {
        // Swept over the renderer's own height, so every piece rises from its foot to its top.
        const engine::Bounds box = renderer.bounds();
        draw.reveal = true;
        draw.dissolve = clip;
        draw.revealBottom = box.min().y;
        draw.revealTop = box.max().y;
    }
    return true;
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
            out.meshes.emplace_back();
            FromMaterial(*renderer, localToWorld, nullptr, out.meshes.back());
            continue;
        }
        for (const auto& material : materials) {
            MeshDraw draw;
            if (FromMaterial(*renderer, localToWorld, material.get(), draw))
                out.meshes.push_back(std::move(draw));
        }
    }
}

}  // namespace render
