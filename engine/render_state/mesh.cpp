/*
 * Builds primitive meshes centred on the origin. Each shape feeds corners to a MeshBuilder, whose
 * Triangle settles the winding from the vertex normals, so vertices must be added before the
 * triangles that use them. Round sides are lists of rings joined by Lathe, and Cap closes flat
 * ends. Finish computes the bounds last, once the positions are complete.
 */
#include "engine/render_state/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"

namespace engine {
namespace {

// Collects vertices and triangles; every triangle is wound clockwise seen from the side its vertex normals
// face (cross(b - a, c - a) along the normals), so callers only list corners.
struct MeshBuilder {
    std::shared_ptr<Mesh> mesh;

    explicit MeshBuilder(const char* name) : mesh(std::make_shared<Mesh>()) { mesh->name = name; }

    // The three arrays grow together, so one index addresses position, normal and uv alike.
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        mesh->vertices.push_back(p);
        mesh->normals.push_back(n.normalized());
        mesh->uv.push_back(uv);
        return static_cast<uint32_t>(mesh->vertices.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = mesh->vertices;
        const auto& n = mesh->normals;
        // Swapping b and c reverses the winding when the face points against the summed normals.
        // For Mesh::Quad, corners 0, 1, 2 give a cross product along +z while the normals point to
        // -z, so 0, 2, 1 is stored. A zero-area triangle gives 0 and keeps its order.
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }

    // Splits along the a-c diagonal, so the corners must follow the outline in order, in either
    // direction.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    std::shared_ptr<Mesh> Finish() {
        mesh->RecalculateBounds();
        return mesh;
    }
};

// One ring of a surface of revolution about y: radius and height, the normal's radial and y parts, and the
// v texture coordinate. A ring of radius 0 is a pole (its triangles would be degenerate on one side).
struct Ring {
    float radius, y, normalRadial, normalY, v;
};

// Joins consecutive rings into a closed band around y.
void Lathe(MeshBuilder& b, const std::vector<Ring>& rings, int segments) {
    std::vector<uint32_t> first(rings.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        first[r] = static_cast<uint32_t>(b.mesh->vertices.size());
        // Runs to `segments` inclusive: the last vertex repeats the first position with u = 1
        // instead of 0. Sharing one vertex there would squeeze the whole texture backwards into
        // the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * Mathf::PI * s / segments;
            const float c = std::cos(phi), sn = std::sin(phi);
            const Ring& ring = rings[r];
            b.Vertex(Vector3(ring.radius * c, ring.y, ring.radius * sn),
                     Vector3(ring.normalRadial * c, ring.normalY, ring.normalRadial * sn),
                     Vector2(static_cast<float>(s) / segments, ring.v));
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = first[r] + s, a1 = a + 1;
            const uint32_t c = first[r + 1] + s, c1 = c + 1;
            // At a pole the vertices of a ring coincide, so the triangle with two corners on it
            // has no area and is left out. With radius 0 on ring r + 1, c and c1 are the same
            // point and just (a, c1, a1) remains.
            if (rings[r + 1].radius > 0) b.Triangle(a, c, c1);
            if (rings[r].radius > 0) b.Triangle(a, c1, a1);
        }
}

// A flat disc at height y facing up (+1) or down (-1).
void Cap(MeshBuilder& b, float radius, float y, float facing, int segments) {
    // The cap has its own vertices even where a side ring lies at the same place, since the flat
    // normal differs from the side's and keeps the rim sharp.
    const Vector3 normal(0, facing, 0);
    const uint32_t centre = b.Vertex(Vector3(0, y, 0), normal, Vector2(0.5f, 0.5f));
    const uint32_t first = static_cast<uint32_t>(b.mesh->vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2 * Mathf::PI * s / segments;
        const float c = std::cos(phi), sn = std::sin(phi);
        b.Vertex(Vector3(radius * c, y, radius * sn), normal, Vector2(0.5f + 0.5f * c, 0.5f + 0.5f * sn));
    }
    for (int s = 0; s < segments; ++s) b.Triangle(centre, first + s, first + s + 1);
}

// Raises a low count instead of failing: Sphere with 2 segments logs a warning and is built with
// 3.
int AtLeast(int value, int minimum, const char* shape, const char* what) {
    if (value >= minimum) return value;
    Debug::LogWarningf("Mesh::{}: {} {} is too few; using {}", shape, what, value, minimum);
    return minimum;
}

}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starts from a real vertex, not from zero, so a mesh lying away from the origin does not get
    // bounds stretched to include it.
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds.SetMinMax(mn, mx);
}

std::shared_ptr<Mesh> Mesh::Box() {
    MeshBuilder b("Box");
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.f, -1.f}) {
            // Each face gets four vertices of its own, 24 in all, because a corner needs a
            // different normal on each of its three faces. For axis 0, u is half of up and v half
            // of forward, and c lies half a unit out along the normal.
            const Vector3 n = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
            const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
            const Vector3 c = n * 0.5f;
            uint32_t i0 = b.Vertex(c - u - v, n, Vector2(0, 0));
            uint32_t i1 = b.Vertex(c + u - v, n, Vector2(1, 0));
            uint32_t i2 = b.Vertex(c + u + v, n, Vector2(1, 1));
            uint32_t i3 = b.Vertex(c - u + v, n, Vector2(0, 1));
            b.Quad(i0, i1, i2, i3);
        }
    return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
    segments = AtLeast(segments, 3, "Sphere", "segments");
    rings = AtLeast(rings, 2, "Sphere", "rings");
    MeshBuilder b("Sphere");
    std::vector<Ring> list;
    for (int r = 0; r <= rings; ++r) {
        const float theta = Mathf::PI * r / rings;
        // The poles are set to exactly 0, since the sine of a rounded pi need not be 0 and Lathe
        // compares the radius with 0. With rings = 2 the list is top pole, equator, bottom pole.
        const float s = (r == 0 || r == rings) ? 0.f : std::sin(theta);
        list.push_back(
            {0.5f * s, 0.5f * std::cos(theta), s, std::cos(theta), 1 - static_cast<float>(r) / rings});
    }
    Lathe(b, list, segments);
    return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
    segments = AtLeast(segments, 3, "Cylinder", "segments");
    MeshBuilder b("Cylinder");
    // Both rings have purely radial normals, so the side shades as round while its edges stay
    // vertical.
    Lathe(b, {{0.5f, -0.5f, 1, 0, 0}, {0.5f, 0.5f, 1, 0, 1}}, segments);
    Cap(b, 0.5f, 0.5f, 1, segments);
    Cap(b, 0.5f, -0.5f, -1, segments);
    return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Capsule(int segments) {
    segments = AtLeast(segments, 4, "Capsule", "segments");
    MeshBuilder b("Capsule");
    // 16 segments give 4 steps from pole to equator; 4 segments would give 1, which is raised to
    // 2.
    const int hemi = std::max(2, segments / 4);  // rings per half sphere
    std::vector<Ring> list;
    // Top half sphere around y = +0.5, then the bottom one around y = -0.5; the gap between them is the side.
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r <= hemi; ++r) {
            // Theta runs from 0 to pi/2 in the top half and from pi/2 to pi in the bottom one.
            // Both halves include the equator, at y = 0.5 and y = -0.5, and Lathe joins those two
            // rings into the straight side. Heights thus span -1 to 1, which (y + 1) / 2 maps to v
            // from 0 to 1.
            const float theta = Mathf::PI * 0.5f * (half + static_cast<float>(r) / hemi);
            const bool pole = (half == 0 && r == 0) || (half == 1 && r == hemi);
            const float s = pole ? 0.f : std::sin(theta);
            const float centre = half == 0 ? 0.5f : -0.5f;
            const float y = centre + 0.5f * std::cos(theta);
            list.push_back({0.5f * s, y, s, std::cos(theta), (y + 1) / 2});
        }
    Lathe(b, list, segments);
    return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Cone(int segments) {
    segments = AtLeast(segments, 3, "Cone", "segments");
    MeshBuilder b("Cone");
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float len = std::sqrt(1.f + 0.25f);
    // Dividing by len, about 1.118, gives a unit normal of about (0.894, 0.447). The tip ring has
    // radius 0 but still gets a vertex per segment, so each keeps the normal of its own direction.
    const float nr = 1.f / len, ny = 0.5f / len;
    Lathe(b, {{0.5f, -0.5f, nr, ny, 0}, {0, 0.5f, nr, ny, 1}}, segments);
    Cap(b, 0.5f, -0.5f, -1, segments);
    return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Plane() {
    MeshBuilder b("Plane");
    const Vector3 n = Vector3::up();
    uint32_t i0 = b.Vertex(Vector3(-0.5f, 0, -0.5f), n, Vector2(0, 0));
    uint32_t i1 = b.Vertex(Vector3(0.5f, 0, -0.5f), n, Vector2(1, 0));
    uint32_t i2 = b.Vertex(Vector3(0.5f, 0, 0.5f), n, Vector2(1, 1));
    uint32_t i3 = b.Vertex(Vector3(-0.5f, 0, 0.5f), n, Vector2(0, 1));
    b.Quad(i0, i1, i2, i3);
    return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Disc(int segments) {
    segments = AtLeast(segments, 3, "Disc", "segments");
    MeshBuilder b("Disc");
    // One cap facing up, so the triangles are wound for the upper side alone.
    Cap(b, 0.5f, 0, 1, segments);
    return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Quad() {
    MeshBuilder b("Quad");
    // The normal points back, so the face is wound to be seen from the -z side, with u growing
    // along +x and v along +y.
    const Vector3 n = Vector3::back();
    uint32_t i0 = b.Vertex(Vector3(-0.5f, -0.5f, 0), n, Vector2(0, 0));
    uint32_t i1 = b.Vertex(Vector3(0.5f, -0.5f, 0), n, Vector2(1, 0));
    uint32_t i2 = b.Vertex(Vector3(0.5f, 0.5f, 0), n, Vector2(1, 1));
    uint32_t i3 = b.Vertex(Vector3(-0.5f, 0.5f, 0), n, Vector2(0, 1));
    b.Quad(i0, i1, i2, i3);
    return b.Finish();
}

}  // namespace engine
