/*
 * Turns sprite renderers and particle systems into textured quads in world space. Both paths drop
 * what has no transform or is hidden by the culling mask, sort the rest, and append through
 * BatchFor, so neighbours with the same texture share a batch. Sprites lie in the plane of their
 * own transform, while particles are turned to face the camera. The list's camera and culling mask
 * must therefore be set before either is called.
 */
#include "render/frame/world_batches.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "engine/render_state/render_registry.h"
#include "engine/render_state/sprite_renderer.h"
#include "render/frame/layer_mask.h"

namespace render {
namespace {

using engine::Vector2;
using engine::Vector3;

// A white disc fading out towards its rim, shared by every particle.
const engine::TexturePtr& SoftDisc() {
    // Built on first use and kept for the life of the program. Handing out the same texture every
    // time is what lets successive particle systems join one batch.
    static const engine::TexturePtr disc = [] {
        constexpr int kSize = 32;
        auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, "particle disc");
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres mapped to -1..1: column 0 gives -0.96875 and column 31 gives
                // 0.96875, so the disc is symmetric.
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                // 1 up to a radius of 0.65, falling to 0 at radius 1; the clamp also covers the
                // corners of the square, which lie beyond the rim.
                const float edge = std::clamp((1.f - r) / 0.35f, 0.f, 1.f);
                uint8_t* p = &pixels[(y * kSize + x) * 4];
                p[0] = p[1] = p[2] = 255;
                // A smooth curve in place of a straight ramp, level at both ends so no ring shows
                // where the fade begins. Halfway, edge 0.5 gives 0.25 * 2 = 0.5, stored as 127.
                p[3] = static_cast<uint8_t>(edge * edge * (3 - 2 * edge) * 255.f);
            }
        texture->Blit(0, 0, kSize, kSize, pixels.data());
        return texture;
    }();
    return disc;
}

}  // namespace

void WorldBatches::AddSprites(DrawList& out) {
    std::vector<const engine::SpriteRenderer*> sprites;
    for (const engine::SpriteRenderer* renderer : engine::RenderRegistry::spriteRenderers())
        if (renderer->sprite && renderer->transform() && DrawnByMask(*renderer, out.cullingMask))
            sprites.push_back(renderer);
    // Stable, so sprites of equal order keep the registry's order instead of trading places.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (const engine::SpriteRenderer* renderer : sprites) {
        const engine::Sprite& sprite = *renderer->sprite;
        const Vector2 size = renderer->size();
        // The pivot is a fraction of the size and lands on the transform's origin: pivot 0.5 with
        // width 2 spans -1 to 1, pivot 0 spans 0 to 2.
        const float x0 = -sprite.pivot.x * size.x, x1 = x0 + size.x;
        const float y0 = -sprite.pivot.y * size.y, y1 = y0 + size.y;
        const engine::Matrix4x4 m = renderer->transform()->localToWorldMatrix();
        const Vector3 corners[4] = {m.MultiplyPoint3x4({x0, y0, 0}), m.MultiplyPoint3x4({x1, y0, 0}),
                                    m.MultiplyPoint3x4({x1, y1, 0}), m.MultiplyPoint3x4({x0, y1, 0})};
        const engine::Rect uv = sprite.uvRect();
        float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
        // Flipping swaps texture coordinates rather than corners, so a sprite with an off-centre
        // pivot stays where it is.
        if (renderer->flipX) std::swap(u0, u1);
        if (renderer->flipY) std::swap(v0, v1);
        const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        // A different texture between two sprites starts a new batch, which keeps the sorted order
        // intact.
        DrawList::AddQuad(out.BatchFor(BatchSpace::World, BlendMode::Alpha, sprite.texture), corners, uvs,
                          renderer->color);
    }
}

void WorldBatches::AddParticles(DrawList& out) {
    // The camera's right and up axes in the world: the first two rows of the world-to-camera rotation.
    const engine::Matrix4x4& view = out.camera.worldToCamera;
    // Normalised so that a scale in the view matrix cannot change the particles' size.
    const Vector3 right = Vector3(view(0, 0), view(0, 1), view(0, 2)).normalized();
    const Vector3 up = Vector3(view(1, 0), view(1, 1), view(1, 2)).normalized();

    struct Placed {
        const engine::ParticleSystem* system;
        float distance;
    };
    std::vector<Placed> systems;
    for (const engine::ParticleSystem* system : engine::RenderRegistry::particleSystems()) {
        if (system->particleCount() == 0 || !system->transform() || !DrawnByMask(*system, out.cullingMask))
            continue;
        // The squared distance sorts the same way as the distance and saves a square root.
        systems.push_back({system, (system->transform()->position() - out.camera.position).sqrMagnitude()});
    }
    // Far to near, because alpha blending needs what lies behind to be drawn first. Whole systems
    // are ordered by their origins; the particles within one keep the order they are stored in.
    std::stable_sort(systems.begin(), systems.end(),
                     [](const Placed& a, const Placed& b) { return a.distance > b.distance; });

    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Placed& placed : systems) {
        // The reference stays good through the inner loop, since AddQuad grows only this batch's
        // own vectors and adds no batch.
        TriangleBatch& batch = out.BatchFor(BatchSpace::World, BlendMode::Alpha, SoftDisc());
        for (const engine::ParticleRenderData& p : placed.system->particles()) {
            if (p.size <= 0 || p.color.a <= 0) continue;
            // Half the size to each side of the centre, so a particle of size 2 reaches 1 unit
            // each way.
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                        p.position - r + u};
            DrawList::AddQuad(batch, corners, uvs, p.color);
        }
    }
}

}  // namespace render
