// The cylinder collider: a round floor that bodies stand on, its shape as queries see it, and its bounds.
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Checks the cylinder collider in three ways: bodies dropped on it, overlap and ray queries
// against it, and bounds compared with the true shape. The first two tests share the disc from
// DiscFloor, while the last builds a fresh pillar for each scale and rotation. Many probes sit
// where a box of the same bounds would give a different answer from a round shape. Simulated
// results are read after Steps, but the queries run straight after the objects are built.
class CylinderTest : public PhysicsTest {
protected:
    // The arena floor: a disc of radius 10, 1 thick, top at y = 0.
    GameObject* DiscFloor() {
        GameObject* floor = Make("floor", Vector3(0, -0.5f, 0));
        auto* disc = AddShape<CylinderCollider>(floor, false);
        disc->radius = 10;
        disc->height = 1;
        return floor;
    }
    GameObject* Crate(const std::string& name, const Vector3& at) {
        GameObject* crate = Make(name, at);
        AddShape<BoxCollider>(crate, false);
        // Gravity is off by default in AddBody, and without it the crates would hang at their
        // starting height.
        AddBody(crate, false, /*gravity=*/true);
        return crate;
    }
};

TEST_F(CylinderTest, BodiesRestOnTheDiscAndFallPastItsRim) {
    DiscFloor();
    GameObject* robot = Make("robot", Vector3(2, 0.5f, -3));
    auto* capsule = AddShape<CapsuleCollider>(robot, false);
    // The collider's centre is 1 above the transform, so the transform marks the feet and should
    // settle at y = 0 on the disc.
    capsule->center = Vector3(0, 1, 0);
    // The capsule balances on a rounded end, so rotation about x and z is frozen to keep it from
    // tipping over.
    AddBody(robot, false, true)->constraints =
        RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    GameObject* inside = Crate("inside", Vector3(6, 3, 6));      // 8.5 from the axis
    // Even the crate's corner nearest the axis, at (7.5, 7.5), is 10.6 out, so no part of it is
    // above the disc.
    GameObject* corner = Crate("corner", Vector3(8, 3, 8));      // 11.3 out: over the square's corner only
    // The crate's near face is at z = 10.3, which clears the rim by 0.3.
    GameObject* beyond = Crate("beyond", Vector3(0, 3, 10.8f));  // just past the rim

    // 150 steps of 0.02 s make 3 seconds, time enough for the crates to land and settle, or to
    // drop far below -5.
    Steps(150);
    EXPECT_NEAR(robot->transform()->position().y, 0, 0.03f) << "the capsule stands on the top face";
    EXPECT_NEAR(inside->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(inside->GetComponent<Rigidbody>()->velocity().magnitude(), 0, 0.05f) << "at rest";
    EXPECT_GT(Vector3::Dot(inside->transform()->up(), Vector3::up()), 0.999f) << "lands flat";
    EXPECT_LT(corner->transform()->position().y, -5) << "nothing holds it up outside the disc";
    EXPECT_LT(beyond->transform()->position().y, -5);
}

TEST_F(CylinderTest, QueriesSeeTheDiscNotItsBoundingBox) {
    DiscFloor();
    struct Probe {
        const char* name;
        Vector3 at;
        bool hit;
    };
    // The probe sphere has radius 0.1, so the heights and distances allow for it: at y = 0.15 its
    // lowest point is still 0.05 above the top, and at z = -10.2 it stops 0.1 short of the rim.
    const Probe probes[] = {
        {"centre", Vector3(0, -0.5f, 0), true},
        {"just under the top", Vector3(3, -0.05f, 1), true},
        {"just above the top", Vector3(3, 0.15f, 1), false},
        {"just above the bottom", Vector3(-4, -0.95f, 2), true},
        {"inside the rim", Vector3(6.5f, -0.5f, 6.5f), true},         // 9.19 from the axis
        {"corner of the bounds", Vector3(7.5f, -0.5f, 7.5f), false},  // 10.6 from the axis
        {"past the rim", Vector3(0, -0.5f, -10.2f), false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Physics::OverlapSphere(p.at, 0.1f).size(), p.hit ? 1u : 0u);
    }

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 5, 2), Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "floor");
    // The floor has a collider but no Rigidbody, so the hit carries no body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 5, 1e-2f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, -0.5f, -20), Vector3::forward(), hit));
    EXPECT_NEAR(hit.point.z, -10, 1e-2f) << "the side is round: the rim is 10 out on every bearing";
    ASSERT_TRUE(Physics::Raycast(Vector3(-20, -0.5f, -20), Vector3(1, 0, 1), hit));
    // The start is 28.28 from the axis, measured along the diagonal, and the rim takes off 10. The
    // direction (1, 0, 1) is not of unit length, yet the distance comes back in world units.
    EXPECT_NEAR(hit.distance, 28.28f - 10, 2e-2f);
    // Through the corner of the bounding square, 12 from the axis at its closest.
    EXPECT_FALSE(Physics::Raycast(Vector3(-13, -0.5f, 30), Vector3(1, 0, -1)));
}

TEST_F(CylinderTest, BoundsAndShapeFollowScaleAndRotation) {
    struct Case {
        const char* name;
        Vector3 scale;
        Vector3 euler;
        Vector3 extents;
        Vector3 insideOffset;   // from the centre: a point in the shape
        Vector3 outsideOffset;  // a point in the bounds but not in the shape
    };
    // Radius 2, height 3, at (1, 2, 3).
    const Case cases[] = {
        {"upright", Vector3(1, 1, 1), Vector3::zero(), Vector3(2, 1.5f, 2), Vector3(1.3f, 1.3f, 1.3f),
         Vector3(1.6f, 0, 1.6f)},
        {"scaled: radius by the larger of x and z", Vector3(2, 1, 0.5f), Vector3::zero(), Vector3(4, 1.5f, 4),
         Vector3(0, 0, 3.8f), Vector3(3, 0, 3)},
        {"lying along x", Vector3(1, 1, 1), Vector3(0, 0, 90), Vector3(1.5f, 2, 2), Vector3(1.4f, 1.3f, 1.3f),
         Vector3(1.4f, 1.6f, 1.6f)},
        {"tilted 45 degrees", Vector3(1, 1, 1), Vector3(45, 0, 0),
         Vector3(2, 0.7071f * 1.5f + 0.7071f * 2, 0.7071f * 1.5f + 0.7071f * 2), Vector3(1.5f, 0, 0),
         Vector3(0, 2.3f, -2.3f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = Make("pillar", Vector3(1, 2, 3));
        o->transform()->SetLocalScale(c.scale);
        o->transform()->SetRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
        auto* cylinder = AddShape<CylinderCollider>(o, false);
        cylinder->radius = 2;
        cylinder->height = 3;
        const Bounds b = cylinder->bounds();
        EXPECT_NEAR(Vector3::Distance(b.center, Vector3(1, 2, 3)), 0, 1e-4f);
        EXPECT_NEAR(b.extents.x, c.extents.x, 1e-3f);
        EXPECT_NEAR(b.extents.y, c.extents.y, 1e-3f);
        EXPECT_NEAR(b.extents.z, c.extents.z, 1e-3f);
        const Vector3 outside = Vector3(1, 2, 3) + c.outsideOffset;
        EXPECT_TRUE(b.Contains(outside)) << "the probe tests the shape, not the bounds";
        // The count must be exactly one, so a pillar left over from the previous case would show
        // up here as well.
        EXPECT_EQ(Physics::OverlapSphere(Vector3(1, 2, 3) + c.insideOffset, 0.05f).size(), 1u);
        EXPECT_EQ(Physics::OverlapSphere(outside, 0.05f).size(), 0u);
        Destroy(o);
        // Destroy takes effect at the end of a frame, so a frame has to pass before the next
        // pillar is built in the same place.
        Steps();
    }
}

}  // namespace
}  // namespace physics_test
