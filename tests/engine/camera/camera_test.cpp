// Camera conversions between world, viewport and screen space, rays, and the main-camera lookup.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// The camera is placed off the origin and turned on two axes, so a conversion that dropped the
// position or the rotation would not pass by luck.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] {
            GameObject* o = GameObject::Create("Main Camera");
            o->tag = "MainCamera";
            cam = o->AddComponent<Camera>();
            o->transform()->SetPositionAndRotation({1, 2, -10}, Quaternion::Euler(10, 20, 0));
            cam->fieldOfView = 50.f;
        });
    }
    // Takes away the part of d that runs along the ray and measures what is left, the
    // perpendicular distance. This needs a unit direction, and it measures to the whole line, so a
    // point behind the origin can also give zero.
    static float DistanceToRay(const Ray& r, const Vector3& p) {
        const Vector3 d = p - r.origin;
        return (d - r.direction * Vector3::Dot(d, r.direction)).magnitude();
    }
    test::Harness h;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, WorldToScreenAndBackAndThroughTheScreenRay) {
    // All of these lie in front of the camera, at depths from about 1 to about 26 along its
    // forward axis.
    const Vector3 points[] = {{1, 2, 0}, {4, -1, 5}, {-3, 6, 20}, {8, 3, 2}, {1.5f, 2.2f, -9}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << "point " << p.x << "," << p.y << "," << p.z);
        const Vector3 s = cam->WorldToScreenPoint(p);
        const float along = Vector3::Dot(p - cam->transform()->position(), cam->transform()->forward());
        EXPECT_NEAR(s.z, along, 1e-4f) << "z is the distance along the camera's forward axis";
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_LT((back - p).magnitude(), 1e-3f);
        const Ray ray = cam->ScreenPointToRay(s);
        EXPECT_LT(DistanceToRay(ray, p), 1e-3f);
        // Needed beside the distance check, which would accept a ray pointing the opposite way.
        EXPECT_GT(Vector3::Dot(p - ray.origin, ray.direction), 0.f) << "the ray leaves the camera forwards";
        // Projects onto the forward axis because a ray through an off-centre pixel starts farther
        // from the camera than the near distance, though still on the near plane.
        EXPECT_NEAR(Vector3::Dot(ray.origin - cam->transform()->position(), cam->transform()->forward()),
                    cam->nearClipPlane, 1e-4f)
            << "rays start on the near plane";
    }
}

TEST_F(CameraTest, ViewportCoordinatesFollowTheLensAndTheScreenSize) {
    Transform* t = cam->transform();
    t->SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
    cam->fieldOfView = 60.f;
    const float edge = std::tan(30.f * Mathf::Deg2Rad) * 10.f;  // half height at distance 10
    EXPECT_LT((cam->WorldToViewportPoint({0, 0, 10}) - Vector3(0.5f, 0.5f, 10)).magnitude(), 1e-5f);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, edge, 10}).y, 1.f, 1e-5f);
    // The field of view is vertical, so the half width is the half height times the aspect: 5.77 *
    // 0.5625 = 3.25 at distance 10.
    EXPECT_NEAR(cam->WorldToViewportPoint({edge * cam->aspect(), 0, 10}).x, 1.f, 1e-5f);
    EXPECT_NEAR(cam->aspect(), 540.f / 960.f, 1e-6f);
    const Vector3 s = cam->WorldToScreenPoint({0, -edge, 10});
    // The middle of a screen 540 wide.
    EXPECT_NEAR(s.x, 270.f, 1e-2f);
    EXPECT_NEAR(s.y, 0.f, 1e-2f) << "screen origin is bottom-left";
    EXPECT_LT(cam->WorldToViewportPoint({0, 1, -5}).z, 0.f) << "behind the camera";
    // Dividing by a negative depth flips the sign of the offset from the centre. Here x is about
    // 0.81 at depth 5 and 0.19 at depth -5, which add up to 1.
    EXPECT_NEAR(cam->WorldToViewportPoint({1, 1, -5}).x, 1.f - cam->WorldToViewportPoint({1, 1, 5}).x, 1e-5f)
        << "points behind are mirrored";
    // 135 / 540 = 0.25 and 720 / 960 = 0.75, while z is a distance and passes through unscaled.
    const Vector3 v = cam->ScreenToViewportPoint({135, 720, 3});
    EXPECT_LT((v - Vector3(0.25f, 0.75f, 3)).magnitude(), 1e-6f);
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
    const Vector3 p(3, 1, 8);
    // Vectors are columns, so the world-to-camera matrix applies first and the projection second.
    const Vector4 clip = cam->projectionMatrix() * (cam->worldToCameraMatrix() * Vector4(p, 1.f));
    const Vector3 viewport = cam->WorldToViewportPoint(p);
    // After the divide by w, clip coordinates run from -1 to 1, and this maps them to the
    // viewport's 0 to 1.
    EXPECT_NEAR((clip.x / clip.w + 1.f) * 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1.f) * 0.5f, viewport.y, 1e-4f);
    // For a perspective lens, w carries the distance along the forward axis, the same value the
    // viewport point returns as z.
    EXPECT_NEAR(clip.w, viewport.z, 1e-4f);
    const Vector3 onNear = cam->ViewportToWorldPoint({0.3f, 0.6f, cam->nearClipPlane});
    const Vector4 nearClip = cam->projectionMatrix() * (cam->worldToCameraMatrix() * Vector4(onNear, 1.f));
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.f, 1e-3f) << "the near plane maps to GL depth -1";
}

// The orthographic size is half the view height, so y = 4 sits on the top edge at depth 3 and at
// 300 alike.
TEST_F(CameraTest, OrthographicViewsIgnoreDistance) {
    cam->orthographic = true;
    cam->orthographicSize = 4.f;
    cam->transform()->SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 4, 3}).y, 1.f, 1e-5f);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 4, 300}).y, 1.f, 1e-5f);
    const Ray r = cam->ViewportPointToRay({1, 0.5f, 0});
    EXPECT_EQ(r.direction, Vector3(0, 0, 1));
    // The rays are parallel, so the viewport position moves the origin instead of the direction:
    // the right edge is at 4 * 0.5625 = 2.25.
    EXPECT_NEAR(r.origin.x, 4.f * cam->aspect(), 1e-4f);
}

// An inactive object and a disabled component each take a camera out of the lookup, and with none
// left the answer is null.
TEST_F(CameraTest, MainIsTheTaggedLiveCameraElseTheFirstLiveOne) {
    Camera* other = nullptr;
    {
        GameObject* o = GameObject::Create("ui camera");
        other = o->AddComponent<Camera>();
    }
    EXPECT_EQ(Camera::main(), cam);
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), other);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(CameraTest, AnUnusableLensIsReportedAndFallsBack) {
    cam->transform()->SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
    // The tangent of a zero angle is zero, which would leave the projection nothing to divide by.
    cam->fieldOfView = 0.f;
    const float edge = std::tan(30.f * Mathf::Deg2Rad) * 10.f;
    EXPECT_NEAR(cam->WorldToViewportPoint({0, edge, 10}).y, 1.f, 1e-5f) << "as with a 60 degree lens";
    EXPECT_TRUE(h.LogContains("field of view 0"));
    Screen::height = 0;
    EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
    EXPECT_TRUE(std::isfinite(cam->ScreenToViewportPoint({10, 10, 1}).y));
    // The screen size is static and outlives this test, so it is put back. The checks above are
    // EXPECTs, which do not return early, so this line is reached even when one fails.
    Screen::height = 960;
}

}  // namespace
