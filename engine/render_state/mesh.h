#pragma once
// Triangle meshes kept in memory (the renderer uploads them), and the procedural shapes content builds from.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;  // triangles, clockwise seen from outside (left-handed, like our world)
    Bounds bounds;
    uint64_t version = 1;           // bump after editing so the renderer re-uploads

    void RecalculateBounds();

    // Unit shapes centred at the origin (size 1 on each axis unless said otherwise).
    static std::shared_ptr<Mesh> Box();
    static std::shared_ptr<Mesh> Sphere(int segments = 16, int rings = 12);
    static std::shared_ptr<Mesh> Cylinder(int segments = 16);  // height 1 along y, radius 0.5
    static std::shared_ptr<Mesh> Capsule(int segments = 16);   // height 2 along y, radius 0.5
    static std::shared_ptr<Mesh> Cone(int segments = 16);      // height 1 along y, base radius 0.5 at y = -0.5
    static std::shared_ptr<Mesh> Plane();                      // 1 x 1 in xz, facing +y
    static std::shared_ptr<Mesh> Disc(int segments = 32);      // radius 0.5 in xz, facing +y
    static std::shared_ptr<Mesh> Quad();                       // 1 x 1 in xy, facing -z (towards a default camera)
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
