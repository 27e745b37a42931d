/*
 * Builds the flat coloured marks of an arena floor: concentric rings for a disc, a grid of
 * crossing lines for a rectangle. Either way a FloorMarkings node is hung under the parent and
 * lifted by the paint height, so the marks below it can stay at local y = 0. Each mark is then a
 * child object that is placed and scaled first, then given a mesh and a material of its own. Rings
 * need a new mesh per radius, while the grid lines differ only in position and scale.
 */
#include "content/arena_floor.h"

#include <cmath>

#include "engine/render_state/mesh_renderer.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kPi = 3.14159265f;
// Above the ground's top, below the aim cones lying on it (1 cm): no depth fighting with either.
constexpr float kPaintHeight = 0.005f;
constexpr float kLineWidth = 0.2f;

// Painted lines: they take shadows but throw none, and block nothing.
void Paint(GameObject* obj, const engine::MeshPtr& mesh, const engine::Color& color) {
    auto* renderer = obj->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    renderer->SetSharedMaterial(engine::Material::Create(obj->name, engine::ShaderKind::Opaque, color));
}

GameObject* Mark(const char* name, GameObject* parent, const Vector3& position, const Vector3& scale) {
    GameObject* o = GameObject::Create(name, parent->transform());
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalScale(scale);
    return o;
}

// Built on the first call and kept for the rest of the run, so the grid lines all share one mesh.
const engine::MeshPtr& UnitPlane() {
    static const engine::MeshPtr plane = engine::Mesh::Plane();
    return plane;
}

}  // namespace

engine::MeshPtr FlatRing(float inner, float outer, int segments) {
    // Written as negated comparisons so that a NaN radius is refused too.
    if (!(inner >= 0) || !(outer > inner) || segments < 3) return nullptr;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "FlatRing";
    // Runs one step past the last segment: the seam gets a second vertex pair, so u ends at 1
    // there instead of running back to 0.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        mesh->vertices.push_back({inner * c, 0, inner * s});
        mesh->vertices.push_back({outer * c, 0, outer * s});
        mesh->uv.push_back({u, 0});
        mesh->uv.push_back({u, 1});
        mesh->normals.push_back(Vector3::up());
        mesh->normals.push_back(Vector3::up());
    }
    // Clockwise seen from above, like the engine's own up-facing plane.
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        // Inner vertices have even indices, outer ones odd. Segment 0 gives triangles 0, 2, 3 and
        // 0, 3, 1.
        const uint32_t in0 = 2 * i, out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
        mesh->indices.insert(mesh->indices.end(), {in0, in1, out1, in0, out1, out0});
    }
    mesh->RecalculateBounds();
    return mesh;
}

void AddDiscMarkings(GameObject* parent, float radius, const engine::Color& color) {
    if (!(radius > 1)) return;
    GameObject* markings = Mark("FloorMarkings", parent, {0, kPaintHeight, 0}, {1, 1, 1});
    const float shares[] = {0.3f, 0.62f, 0.94f};
    for (float share : shares) {
        const float r = radius * share;
        // With radius 10 the first ring is centred on 3 and spans 2.9 to 3.1.
        Paint(Mark("Ring", markings, {0, 0, 0}, {1, 1, 1}), FlatRing(r - kLineWidth / 2, r + kLineWidth / 2),
              color);
    }
}

void AddTileMarkings(GameObject* parent, float width, float depth, float tile, const engine::Color& color) {
    if (!(width > 1) || !(depth > 1) || !(tile > 0.5f)) return;
    GameObject* markings = Mark("FloorMarkings", parent, {0, kPaintHeight, 0}, {1, 1, 1});
    // Whole tiles across each side, the lines evenly spread from edge to edge.
    const int across = std::max(1, static_cast<int>(std::round(width / tile)));
    const int along = std::max(1, static_cast<int>(std::round(depth / tile)));
    for (int i = 0; i <= across; ++i) {
        const float x = -width / 2 + width * static_cast<float>(i) / static_cast<float>(across);
        Paint(Mark("LineX", markings, {x, 0, 0}, {kLineWidth, 1, depth}), UnitPlane(), color);
    }
    for (int j = 0; j <= along; ++j) {
        const float z = -depth / 2 + depth * static_cast<float>(j) / static_cast<float>(along);
        Paint(Mark("LineZ", markings, {0, 0, z}, {width, 1, kLineWidth}), UnitPlane(), color);
    }
}

}  // namespace content
