/*
 * Checks procedurally built meshes with one parameterised test body. The table at the end pairs a
 * factory function with the expected size and orientation, and the body builds the mesh, walks its
 * triangles, then checks normals, texture coordinates and bounds. Array sizes are asserted before
 * indexing, so a malformed mesh stops its own case instead of reading out of range.
 */
#include "engine/render_state/mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace engine;

namespace {

struct ShapeCase {
    std::string name;
    std::function<MeshPtr()> make;
    Vector3 size;    // expected bounds
    bool solid;      // closed: faces point away from the centre
    Vector3 facing;  // flat shapes: the side they face
};

// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// be printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, TrianglesFaceOutwardAndAgreeWithNormals) {
    const ShapeCase& c = GetParam();
    MeshPtr mesh = c.make();
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());

    const Vector3 centre = mesh->bounds.center;
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const uint32_t i0 = mesh->indices[t], i1 = mesh->indices[t + 1], i2 = mesh->indices[t + 2];
        // Must come before the vertex reads below, which do no range check of their own.
        ASSERT_LT(std::max({i0, i1, i2}), mesh->vertices.size());
        const Vector3 a = mesh->vertices[i0], b = mesh->vertices[i1], d = mesh->vertices[i2];
        // Clockwise seen from outside in our left-handed world: cross(b - a, c - a) points out.
        const Vector3 face = Vector3::Cross(b - a, d - a);
        // The cross product's length is twice the triangle's area, so a sliver or a repeated
        // corner ends up near zero and has no usable direction.
        ASSERT_GT(face.magnitude(), 1e-7f) << c.name << ": degenerate triangle " << t / 3;
        // For a convex solid, centre to centroid points outward. On a flat shape that vector lies
        // in the plane and its dot product would be 0, hence the explicit side. Example: corners
        // (0,0,0), (0,1,0), (1,1,0) give a cross product of (0,0,-1), the side Quad expects.
        const Vector3 out = c.solid ? (a + b + d) / 3.f - centre : c.facing;
        EXPECT_GT(Vector3::Dot(face, out), 0.f) << c.name << ": triangle " << t / 3 << " faces inward";
        const Vector3 smooth = mesh->normals[i0] + mesh->normals[i1] + mesh->normals[i2];
        EXPECT_GT(Vector3::Dot(face, smooth), 0.f)
            << c.name << ": triangle " << t / 3 << " fights its normals";
    }
    for (const Vector3& n : mesh->normals) EXPECT_NEAR(n.magnitude(), 1.f, 1e-4f) << c.name;
    for (const Vector2& uv : mesh->uv) {
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1 + 1e-5f);
        EXPECT_GE(uv.y, -1e-5f);
        EXPECT_LE(uv.y, 1 + 1e-5f);
    }
    EXPECT_LT(Vector3::Distance(mesh->bounds.size(), c.size), 1e-4f) << c.name << " bounds " << mesh->bounds;
    EXPECT_LT(mesh->bounds.center.magnitude(), 1e-4f) << c.name << " is centred";
}

// Case names become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Procedural, MeshShapes,
    ::testing::Values(ShapeCase{"Box", [] { return Mesh::Box(); }, {1, 1, 1}, true, {}},
                      ShapeCase{"Sphere", [] { return Mesh::Sphere(16, 12); }, {1, 1, 1}, true, {}},
                      ShapeCase{"CoarseSphere", [] { return Mesh::Sphere(4, 1); }, {1, 1, 1}, true, {}},
                      ShapeCase{"Cylinder", [] { return Mesh::Cylinder(16); }, {1, 1, 1}, true, {}},
                      ShapeCase{"Capsule", [] { return Mesh::Capsule(16); }, {1, 2, 1}, true, {}},
                      ShapeCase{"Cone", [] { return Mesh::Cone(16); }, {1, 1, 1}, true, {}},
                      ShapeCase{"Plane", [] { return Mesh::Plane(); }, {1, 0, 1}, false, {0, 1, 0}},
                      ShapeCase{"Disc", [] { return Mesh::Disc(32); }, {1, 0, 1}, false, {0, 1, 0}},
                      ShapeCase{"Quad", [] { return Mesh::Quad(); }, {1, 1, 0}, false, {0, 0, -1}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

}  // namespace
