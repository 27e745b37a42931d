#pragma once
// The six planes of a view-projection's clip volume, for culling bounding spheres before they are drawn.
#include "engine/math/math.h"

namespace render {

class Frustum {
public:
    // Planes of the GL clip volume of viewProjection (perspective or orthographic).
    static Frustum FromMatrix(const engine::Matrix4x4& viewProjection);
    // False only when the sphere lies wholly outside one plane; a negative radius never culls.
    bool Intersects(const engine::Vector3& centre, float radius) const;

private:
    engine::Vector4 planes_[6];  // xyz: unit normal pointing inside, w: offset
};

}  // namespace render
