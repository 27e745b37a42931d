// Culling: which bounding spheres the view (perspective) and the light box (orthographic) keep.
#include "render/frame/frustum.h"

#include <gtest/gtest.h>

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// One row of a culling table: a sphere and whether it must survive; the text is printed when the
// row fails.
struct SphereCase {
    const char* what;
    Vector3 centre;
    float radius;
    bool kept;
};

TEST(Frustum, APerspectiveViewKeepsSpheresThatTouchItAndDropsThoseWhollyOutside) {
    // A camera at the origin looking down +z, 90 degrees vertical, square, 1 to 100 m.
    const Matrix4x4 viewProjection =
        Matrix4x4::Perspective(90, 1, 1, 100) * Matrix4x4::LookAtView({0, 0, 0}, Quaternion::identity());
    const render::Frustum frustum = render::Frustum::FromMatrix(viewProjection);
    // At 90 degrees the right plane is x = z. At z = 10 a centre at x = 11 lies 1 / sqrt(2) = 0.71
    // m outside, less than its radius 1, so it is kept; x = 30 lies 14.1 m outside. At the far
    // plane 102 - 5 = 97 still reaches inside 100, while 120 - 5 = 115 does not.
    const SphereCase cases[] = {
        {"ahead", {0, 0, 10}, 0.5f, true},
        {"behind", {0, 0, -10}, 0.5f, false},
        {"behind but large enough to reach the near plane", {0, 0, -2}, 3.5f, true},
        {"beyond the far plane", {0, 0, 120}, 5, false},
        {"straddling the far plane", {0, 0, 102}, 5, true},
        {"off to the right", {30, 0, 10}, 1, false},
        {"just touching the right plane", {11, 0, 10}, 1, true},
        {"below", {0, -30, 10}, 1, false},
        {"unknown size is never culled", {0, 0, -50}, -1, true},
    };
    for (const auto& c : cases) EXPECT_EQ(frustum.Intersects(c.centre, c.radius), c.kept) << c.what;
}

TEST(Frustum, AnOrthographicBoxKeepsWhatIsInsideItsSides) {
    const Matrix4x4 box = Matrix4x4::Ortho(-5, 5, -5, 5, 0, 50);
    const render::Frustum frustum = render::Frustum::FromMatrix(box);
    // The sides are at 5: 5.5 - 1 = 4.5 reaches inside, 8 - 1 = 7 does not. In depth, -3 + 1 = -2
    // stays short of the near side at 0.
    const SphereCase cases[] = {
        {"inside", {0, 0, 25}, 1, true},
        {"beside", {8, 0, 25}, 1, false},
        {"overlapping a side", {5.5f, 0, 25}, 1, true},
        {"in front of the near side", {0, 0, -3}, 1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(frustum.Intersects(c.centre, c.radius), c.kept) << c.what;
}

}  // namespace
