// Overlap, ray and box-sweep queries: what they find, in which order, through which layers.
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

// Builds small scenes of named colliders and checks what overlap, sweep and ray queries return.
// Names turns the results into lists of object names, so one comparison covers both which
// colliders were found and their order. Box places a box on a chosen layer, solid or trigger, and
// the masks and trigger options passed to the queries then select among them. Objects take part as
// soon as they are created; Steps is called where a test needs a physics step or wants a destroyed
// object gone.
Strings Names(const std::vector<Collider*>& colliders) {
    Strings out;
    for (Collider* c : colliders) out.push_back(c->gameObject()->name);
    return out;
}

// Reads the collider of each hit, so a child collider is listed under its own name even when its
// hit reports the parent's body.
Strings Names(const std::vector<RaycastHit>& hits) {
    Strings out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject()->name);
    return out;
}

class QueryTest : public PhysicsTest {
protected:
    GameObject* Box(const std::string& name, const Vector3& at, int layer = 0, bool trigger = false) {
        GameObject* o = Make(name, at);
        // The layer is set before the collider is added, so the collider starts out on it.
        o->layer = layer;
        AddShape<BoxCollider>(o, trigger);
        return o;
    }
};

TEST_F(QueryTest, OverlapBoxReportsInCreationOrderThroughTheLayerMask) {
    // Created in an order unrelated to where they stand.
    Box("c", Vector3(2, 0, 0), 7);
    Box("a", Vector3(-2, 0, 0), 7);
    Box("wall", Vector3(0, 0, 0), 10);
    Box("pickup", Vector3(1, 0, 0), 7, /*trigger=*/true);
    // This box starts at x = 8.5, beyond the query's reach of 3.
    Box("outside", Vector3(9, 0, 0), 7);
    const Vector3 half(3, 1, 1);

    // The expected order is the order of the Box calls. Sorting by x would put "a" first instead.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero(), half)), (Strings{"c", "a", "wall", "pickup"}));
    EXPECT_EQ(
        Names(Physics::OverlapBox(Vector3::zero(), half, Quaternion::identity(), LayerMask::GetMask(7))),
        (Strings{"c", "a", "pickup"}));
    // The mask is a bit set, so 1 << 10 selects layer 10 and nothing else.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero(), half, Quaternion::identity(), 1 << 10)),
              (Strings{"wall"}));
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero(), half, Quaternion::identity(), Physics::AllLayers,
                                        QueryTriggerInteraction::Ignore)),
              (Strings{"c", "a", "wall"}));
    // The global flag decides when a call names no trigger option, and the result then equals that
    // of an explicit Ignore. It is set back below because the rest of the test uses the defaults.
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero(), half)), (Strings{"c", "a", "wall"}));
    Physics::queriesHitTriggers = true;

    // The orientation counts: the same long box turned a quarter about y covers z instead of x.
    Box("front", Vector3(0, 0, 2.5f), 3);
    // Unrotated, the query box ends at z = 1 and "front" begins at z = 2. Turned, its long half
    // extent of 3 lies along z and reaches it.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero(), half, Quaternion::identity(), 1 << 3)), Strings{});
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero(), half, Quaternion::Euler(0, 90, 0), 1 << 3)),
              (Strings{"front"}));
}

TEST_F(QueryTest, QueriesSeeTransformsWrittenSinceTheLastStepAndOnlyEnabledColliders) {
    GameObject* mover = Box("mover", Vector3(10, 0, 0));
    GameObject* scaled = Box("scaled", Vector3(0, 0, 6));
    // The step lets physics take in the starting positions, so the next query would miss the move
    // if it relied on what that step saw.
    Steps();
    EXPECT_TRUE(Physics::OverlapBox(Vector3::zero(), Vector3(1, 1, 1)).empty());

    mover->transform()->SetPosition(Vector3(0.5f, 0, 0));  // no step in between
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3::zero(), Vector3(1, 1, 1))), (Strings{"mover"}));

    scaled->transform()->SetLocalScale(Vector3(1, 1, 8));  // now reaches z = 2
    Steps();
    // The scaled box is 8 long about z = 6 and so begins at z = 2, just within the sphere's radius
    // of 2.2. At its old length of 1 it began at 5.5.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 2.2f)), (Strings{"mover", "scaled"}));

    // Disabling the collider and deactivating the object both take effect at once; no step runs
    // before the queries that follow.
    mover->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 2.2f)), (Strings{"scaled"}));
    scaled->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero(), 2.2f).empty());
    GameObject* fresh = Box("fresh", Vector3(0, 1, 0));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero(), 2.2f)), (Strings{"fresh"})) << "no step needed";
    (void)fresh;
}

TEST_F(QueryTest, ZeroLengthBoxSweepReturnsEveryOverlapWithColliderAndBody) {
    GameObject* robot = Make("robot", Vector3(0, 0, 1));
    robot->layer = 7;
    AddShape<CapsuleCollider>(robot, false);
    Rigidbody* body = AddBody(robot, false);
    GameObject* arm = Make("arm", Vector3(0, 0, 2.5f), robot->transform());
    arm->layer = 7;
    AddShape<BoxCollider>(arm, false);
    Box("crate", Vector3(0.5f, 0, 0), 7);
    // Overlaps the swept box but sits on layer 10, so the mask for layer 7 must leave it out.
    Box("wall", Vector3(0, 0, 0), 10);

    std::vector<RaycastHit> hits;
    // The box covers z from -1 to 3. The distance of 0 turns the sweep into a plain overlap test
    // that also reports the body behind each collider.
    const int n = Physics::BoxCastNonAlloc(Vector3(0, 0, 1), Vector3(1, 1, 2), Vector3::forward(), hits,
                                           Quaternion::identity(), 0, 1 << 7);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(Names(hits), (Strings{"robot", "arm", "crate"}));
    EXPECT_EQ(hits[0].rigidbody, body);
    EXPECT_EQ(hits[1].rigidbody, body) << "a child collider belongs to its parent's body";
    // With a body, the hit's transform is that of the body's object, here the parent. The crate
    // has no body, so its hit gives the collider's own transform.
    EXPECT_EQ(hits[1].transform, robot->transform());
    EXPECT_EQ(hits[2].rigidbody, nullptr);
    EXPECT_EQ(hits[2].transform, GameObject::Find("crate")->transform());
    for (const RaycastHit& hit : hits) {
        // Nothing was travelled, so there is no point of impact, and both fields are expected to
        // be zero.
        EXPECT_EQ(hit.distance, 0);
        EXPECT_EQ(hit.point, Vector3::zero());
    }
}

TEST_F(QueryTest, BoxSweepFindsWhatLiesAhead) {
    Box("start", Vector3(0, 0, 0));
    Box("ahead", Vector3(0, 0, 5));
    Box("beyond", Vector3(0, 0, 20));
    const auto hits = Physics::BoxCastAll(Vector3::zero(), Vector3(0.5f, 0.5f, 0.5f), Vector3::forward(),
                                          Quaternion::identity(), 10);
    ASSERT_EQ(Names(hits), (Strings{"start", "ahead"}));
    // The moving box's front face starts at 0.5 and the near face of "ahead" is at 4.5, so it
    // travels 4. The box at 20 would need 19, beyond the limit of 10.
    EXPECT_NEAR(hits[1].distance, 4, 0.05f);
}

TEST_F(QueryTest, RaycastStopsAtTheNearestColliderOnTheMaskedLayers) {
    Box("wall", Vector3(0, 0, 5), 10);
    GameObject* robot = Make("robot", Vector3(0, 0, 10));
    robot->layer = 7;
    AddShape<SphereCollider>(robot, false);
    Rigidbody* body = AddBody(robot, true);
    Box("ghost", Vector3(0, 0, 2), 2);  // the ignore-raycast layer

    RaycastHit hit;
    // The direction has length 2, yet the distance expected below is 4.5 in world units, so the
    // length of the direction must not scale it. "ghost" is nearer but on a layer left out by
    // default.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3(0, 0, 2), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // The wall still stands in front, but the mask for layer 7 lets the ray pass through it to the
    // sphere, whose near side is at 10 - 0.5 = 9.5.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Physics::Infinity, 1 << 7));
    EXPECT_EQ(hit.collider->gameObject()->name, "robot");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-2f);
    EXPECT_EQ(hit.rigidbody, body);

    // The wall's near face is 4.5 away, so a ray of length 4 ends before it.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 4.f)) << "too short";
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::back()));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero())) << "no direction, no hit";
    EXPECT_EQ(Names(Physics::RaycastAll(Vector3::zero(), Vector3::forward())), (Strings{"wall", "robot"}));
    // Naming all layers brings in "ghost". It is the nearest of the three yet comes last, because
    // the hits are listed by creation and not by distance.
    EXPECT_EQ(Names(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 100, Physics::AllLayers)),
              (Strings{"wall", "robot", "ghost"}));
}

TEST_F(QueryTest, ShapesFollowTheirAxisScaleAndRotation) {
    struct Case {
        const char* name;
        int direction;
        Vector3 probe;
        bool hit;
    };
    // A capsule of height 4 reaches 2 from its centre along its own axis, so a probe at 1.8 hits
    // there. The same distance sideways is beyond its radius.
    const Case cases[] = {
        {"x capsule, near its end", 0, Vector3(1.8f, 0, 0), true},
        {"x capsule, beside its middle", 0, Vector3(0, 1.8f, 0), false},
        {"z capsule, near its end", 2, Vector3(0, 0, -1.8f), true},
        {"y capsule, near its end", 1, Vector3(0, 1.8f, 0), true},
        {"bad axis falls back to y", 7, Vector3(0, 1.8f, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = Make("capsule", Vector3::zero());
        auto* capsule = AddShape<CapsuleCollider>(o, false);
        capsule->height = 4;
        capsule->direction = c.direction;
        EXPECT_EQ(Physics::OverlapSphere(c.probe, 0.1f).size(), c.hit ? 1u : 0u);
        // Disabling removes the collider from queries at once, while Destroy needs the following
        // frame. Each case then finds at most its own capsule.
        o->GetComponent<Collider>()->SetEnabled(false);
        Destroy(o);
        Steps();
    }
    EXPECT_TRUE(h.LogContains("direction 7 is not 0, 1 or 2"));

    GameObject* box = Make("box", Vector3(1, 2, 3));
    AddShape<BoxCollider>(box, false)->size = Vector3(2, 1, 1);
    box->transform()->SetLocalScale(Vector3(2, 1, 1));
    box->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // Size and scale multiply to 2 * 2 = 4 along local x, so the half extent is 2, and the quarter
    // turn about y moves it onto z.
    const Bounds b = box->GetComponent<Collider>()->bounds();
    EXPECT_EQ(b.center, Vector3(1, 2, 3));
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 2, 1e-4f) << "4 long along local x, turned onto z";
}

TEST_F(QueryTest, LayerMaskHelpers) {
    EXPECT_EQ(LayerMask::GetMask(7, 10), (1 << 7) | (1 << 10));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::GetMask(17), 17));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::GetMask(17), 16));
    // A layer outside the 32 bits is left out of the mask and logged, while the valid layer 3
    // beside it is kept.
    EXPECT_EQ(LayerMask::GetMask(3, 32), 1 << 3);
    EXPECT_TRUE(h.LogContains("layer 32 is outside 0..31"));
}

}  // namespace
}  // namespace physics_test
