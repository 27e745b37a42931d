// Capsule contacts against the disc floor and wall boxes: the direct algorithm gives the contact Bullet's
// generic convex test (GJK) gives, in both pair orders, and hands crossing cores to that test.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/physics/capsule_contact_algorithm.h"
#include "engine/physics/collider_shape.h"

namespace {

using namespace engine;
using namespace engine::physics_detail;

// Runs a capsule against a disc and a wall box through two Bullet dispatchers, one with Bullet's
// stock algorithms and one with the engine's capsule algorithms registered, and compares the
// contacts. Collide creates the algorithm for a pair, runs it once and copies out the first
// manifold point; ExpectSame calls it on both dispatchers and compares normal, distance and point.
// The fixture owns the shapes, dispatchers and collision objects, and the tests pose the capsule
// through its world transform. SetUp registers the capsule algorithms first, because the
// dispatcher looks its algorithm up when Collide asks for one.
struct Contact {
    btVector3 normalOnB;
    btVector3 pointOnB;
    btScalar distance;
};

// One contact pass of a fresh pair, as the dynamics world runs it; the manifold's first point.
std::optional<Contact> Collide(btCollisionDispatcher& dispatcher, const btCollisionObject& a,
                               const btCollisionObject& b) {
    // No parent wrapper, and -1 for part and index: the shape stands alone and is not a child of a
    // compound or a mesh.
    btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    // The null shared manifold leaves the algorithm to obtain its own, so no points from an
    // earlier pair are mixed in.
    btCollisionAlgorithm* algorithm =
        dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldResult result(&wa, &wb);
    btDispatcherInfo info;
    algorithm->processCollision(&wa, &wb, info, &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    std::optional<Contact> out;
    // Bullet drops a point whose gap exceeds the contact breaking threshold, so a distant pair
    // ends with no manifold or an empty one. Both cases become nullopt.
    if (manifolds.size() == 1 && manifolds[0]->getNumContacts() > 0) {
        const btManifoldPoint& p = manifolds[0]->getContactPoint(0);
        out = Contact{p.m_normalWorldOnB, p.m_positionWorldOnB, p.getDistance()};
    }
    // The algorithm lives in memory handed out by the dispatcher, so the destructor is called by
    // hand and the block is given back afterwards. The contact was copied by value before this,
    // since the manifold may go with its algorithm.
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return out;
}

// The quaternion takes radians, so 90 degrees goes in as about 1.5708. With the default arguments
// the rotation is the identity.
btTransform Pose(const btVector3& at, const btVector3& axis = btVector3(0, 0, 1), float degrees = 0) {
    return btTransform(btQuaternion(axis, degrees * SIMD_PI / 180), at);
}

// The flag fast is checked on the direct algorithm itself, while pointAlong loosens the comparison
// of contact points.
struct Case {
    std::string name;
    bool wall;  // against the wall box, else the disc floor
    btTransform capsule;
    bool fast;        // cores apart: the direct algorithm answers
    bool pointAlong;  // the segment runs along the closest feature: any point of that stretch will do
};

class CapsuleContactTest : public testing::Test {
protected:
    // The arena's shapes, built as the engine builds them (margins included).
    std::unique_ptr<btCollisionShape> capsuleShape = Build(ShapeKind::Capsule, {}, 0.5f, 2);
    // Half the thickness is 0.5, so the pose given in SetUp puts the top face at y = 0, and an
    // upright capsule of height 2 just touches it at y = 1.
    std::unique_ptr<btCollisionShape> discShape = Build(ShapeKind::Cylinder, {}, 10, 1);
    // Turned by 90 degrees and centred at x = 10.5, this box covers x from 10.25 to 10.75 and z
    // from -1.05 to 1.05.
    std::unique_ptr<btCollisionShape> wallShape = Build(ShapeKind::Box, Vector3(2.1f, 2, 0.5f), 0, 0);

    btDefaultCollisionConfiguration config;
    // This dispatcher keeps Bullet's own algorithms and serves as the reference. Registering the
    // capsule algorithms here too would compare them with themselves.
    btCollisionDispatcher generic{&config};
    btCollisionDispatcher direct{&config};
    CapsuleContactAlgorithms algorithms;

    btCollisionObject capsule, disc, wall;

    void SetUp() override {
        algorithms.RegisterWith(direct, config);
        capsule.setCollisionShape(capsuleShape.get());
        disc.setCollisionShape(discShape.get());
        disc.setWorldTransform(Pose(btVector3(0, -0.5f, 0)));
        wall.setCollisionShape(wallShape.get());
        // The ring's segment on the +x side, its thickness (local z) pointing outwards.
        wall.setWorldTransform(Pose(btVector3(10.5f, 1, 0), btVector3(0, 1, 0), 90));
    }

    // Goes through the engine's own scaling and shape building, because margins and core sizes
    // influence the contacts. It uses no fixture state, so the member initialisers can call it
    // during construction.
    static std::unique_ptr<btCollisionShape> Build(ShapeKind kind, Vector3 size, float radius, float height) {
        ColliderShape shape;
        shape.kind = kind;
        shape.size = size;
        shape.radius = radius;
        shape.height = height;
        return BuildBulletShape(ScaleShape(shape, Vector3(1, 1, 1)));
    }

    void ExpectSame(const Case& c, const btCollisionObject& a, const btCollisionObject& b,
                    const char* order) {
        const std::optional<Contact> want = Collide(generic, a, b);
        const std::optional<Contact> got = Collide(direct, a, b);
        SCOPED_TRACE(c.name + ", " + order);
        // Both sides must agree on whether there is a contact before either value is read. A
        // failed assertion leaves this helper but not the calling test, so the remaining cases
        // still run.
        ASSERT_EQ(want.has_value(), got.has_value());
        if (!want) return;
        // Both normals have unit length, so the dot product is the cosine of the angle between
        // them; the limit allows about 0.8 degrees.
        EXPECT_GT(want->normalOnB.dot(got->normalOnB), 1 - 1e-4f)
            << "normal " << got->normalOnB.x() << " " << got->normalOnB.y() << " " << got->normalOnB.z();
        EXPECT_NEAR(want->distance, got->distance, 2e-4f);
        const btVector3 offset = got->pointOnB - want->pointOnB;
        // Where the capsule lies parallel to a face or edge, the two algorithms may pick different
        // points of the same stretch, so just the offset along the normal has to vanish.
        if (c.pointAlong) {
            EXPECT_NEAR(offset.dot(want->normalOnB), 0, 2e-4f) << "on the same surface";
        } else {
            EXPECT_LT(offset.length(), 2e-3f)
                << "point " << got->pointOnB.x() << " " << got->pointOnB.y() << " " << got->pointOnB.z();
        }
    }
};

TEST_F(CapsuleContactTest, ContactsMatchTheGenericConvexTest) {
    const btVector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // The expected depth follows from the capsule's core segment, which reaches 0.5 either side of
    // its centre, and its radius of 0.5. At the wall's end edge the axis is 0.335 from the edge in
    // both x and z, so 0.474 away, which gives a distance of about -0.026. Sunk to y = 0.3, the
    // segment's lower end is at -0.2, below the top face, so the cores cross.
    const Case cases[] = {
        {"resting on the disc", false, Pose(btVector3(3, 0.995f, 2)), true, false},
        {"just above the disc", false, Pose(btVector3(-4, 1.012f, 1)), true, false},
        {"far above the disc", false, Pose(btVector3(0, 3, 0)), true, false},
        {"over the disc's rim", false, Pose(btVector3(10.2f, 0.8f, 0)), true, false},
        {"past the rim, level with the side", false, Pose(btVector3(10.5f, -0.5f, 0), z, 90), true, false},
        {"tilted on the disc", false, Pose(btVector3(2, 0.9f, -1), z, 30), true, false},
        {"tilted across the rim", false, Pose(btVector3(0.3f, 0.45f, 9.9f), x, -80), true, false},
        {"lying on the disc", false, Pose(btVector3(1, 0.49f, 1), x, 90), true, true},
        {"sunk into the disc", false, Pose(btVector3(1, 0.3f, 1)), false, false},
        {"against the wall", true, Pose(btVector3(9.76f, 1, 0.3f)), true, true},
        {"leaning on the wall", true, Pose(btVector3(9.65f, 1, -0.2f), z, -12), true, false},
        {"at the wall's end edge", true, Pose(btVector3(9.915f, 1, 1.385f)), true, true},
        {"across the wall's top edge", true, Pose(btVector3(10.109f, 2.458f, 0.4f), z, -70), true, false},
        {"through the wall", true, Pose(btVector3(10.5f, 1, 0)), false, false},
    };
    for (const Case& c : cases) {
        capsule.setWorldTransform(c.capsule);
        const btCollisionObject& other = c.wall ? wall : disc;
        CapsuleContact contact;
        // Asked directly because ExpectSame can't tell who answered: if the direct algorithm
        // handed an easy case to the generic test, the contacts would still match.
        EXPECT_EQ(FindCapsuleContact(*static_cast<const btConvexShape*>(capsule.getCollisionShape()),
                                     capsule.getWorldTransform(),
                                     *static_cast<const btConvexShape*>(other.getCollisionShape()),
                                     other.getWorldTransform(), contact),
                  c.fast)
            << c.name;
        ExpectSame(c, capsule, other, "capsule first");
        // With the capsule second, the normal and point refer to the capsule's surface instead, so
        // an algorithm that ignored the pair order would fail here.
        ExpectSame(c, other, capsule, "capsule second");
    }
}

TEST_F(CapsuleContactTest, InsideACornerEachWallPushesOutwardsOnly) {
    // A second segment of the ring, 11.25 degrees on; the capsule stands in the joint of the two.
    btCollisionObject next;
    next.setCollisionShape(wallShape.get());
    // The box is turned by the same angle that places it on the circle, so its thickness still
    // points away from the ring's centre.
    const float degrees = 90 - 11.25f;
    const float radians = degrees * SIMD_PI / 180;
    next.setWorldTransform(Pose(btVector3(10.5f * std::sin(radians), 1, 10.5f * std::cos(radians)),
                                btVector3(0, 1, 0), degrees));
    // The inner faces lie 10.25 from the centre along each wall's outward direction. The capsule's
    // axis measures 9.76 along both directions, which leaves 0.49, so it sinks 0.01 into each
    // wall.
    capsule.setWorldTransform(Pose(btVector3(9.76f, 1, 0.96f)));
    for (const btCollisionObject* w : {&wall, &next}) {
        const std::optional<Contact> want = Collide(generic, capsule, *w);
        const std::optional<Contact> got = Collide(direct, capsule, *w);
        ASSERT_TRUE(want && got);
        EXPECT_GT(want->normalOnB.dot(got->normalOnB), 1 - 1e-4f);
        EXPECT_NEAR(want->distance, got->distance, 2e-4f);
        EXPECT_LT(got->distance, 0) << "the capsule presses into both walls";
        // The wall is B here, so its normal points towards the capsule. A wall's origin, seen from
        // the ring's centre, gives the outward direction, and a negative product therefore means
        // inwards.
        EXPECT_LT(got->normalOnB.dot(w->getWorldTransform().getOrigin()), 0) << "pushed back into the ring";
        EXPECT_NEAR(got->normalOnB.y(), 0, 1e-4f) << "walls push sideways only";
    }
}

}  // namespace
