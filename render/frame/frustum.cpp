#include "render/frame/frustum.h"

namespace render {

Frustum Frustum::FromMatrix(const engine::Matrix4x4& m) {
    // A clip-space point is inside when -w <= x, y, z <= w; each inequality is a plane in world space.
    const engine::Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Frustum f;
    const engine::Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float length = engine::Vector3(raw[i].x, raw[i].y, raw[i].z).magnitude();
        f.planes_[i] = length > 1e-12f ? raw[i] / length : engine::Vector4(0, 0, 0, 1);
    }
    return f;
}

bool Frustum::Intersects(const engine::Vector3& centre, float radius) const {
    if (radius < 0) return true;
    for (const auto& p : planes_)
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
    return true;
}

}  // namespace render
