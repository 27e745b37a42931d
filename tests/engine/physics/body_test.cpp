// Rigid bodies: steering by velocity, gravity and contacts, kinematic following, forces, moves and copies.
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

// Sets the body's yaw and velocity every frame, as stick steering does.
class Steering : public Behaviour {
    ENGINE_COMPONENT(Steering)
public:
    float speed = 5;
    float turnRate = 0;  // degrees per second
    float yaw = 0;
    void OnUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        // The heading is accumulated here and not read back from the body, so contacts cannot
        // shift it.
        yaw += turnRate * Time::deltaTime;
        rb->SetRotation(Quaternion::Euler(0, yaw, 0));
        // Must come after SetRotation, or the body would drive along the previous frame's heading.
        // The direction is level, so this also overwrites any falling speed with 0.
        rb->SetVelocity(rb->rotation() * Vector3::forward() * speed);
    }
};

// Moves its transform every frame, as projectiles and tweens do.
class Mover : public Behaviour {
    ENGINE_COMPONENT(Mover)
public:
    Vector3 velocity;
    // World space keeps the path straight whatever way the object is turned.
    void OnUpdate() override { transform()->Translate(velocity * Time::deltaTime, Space::World); }
};

class BodyTest : public PhysicsTest {
protected:
    // A 40 × 1 × 40 static floor whose top is at y = 0.
    void Floor() {
        GameObject* floor = Make("floor", Vector3(0, -0.5f, 0));
        // No Rigidbody is added, which is what makes the floor static. Centred at -0.5 with height
        // 1, it ends at y = 0.
        AddShape<BoxCollider>(floor, false)->size = Vector3(40, 1, 40);
    }
    // A robot as the game builds one: capsule from the ground up, dynamic, turning only about y.
    GameObject* Robot(const Vector3& at) {
        GameObject* robot = Make("robot", at);
        robot->layer = 7;
        auto* capsule = AddShape<CapsuleCollider>(robot, false);
        // Raises the capsule so that the object's origin is at its feet; a standing robot
        // therefore has y near 0, not 1.
        capsule->center = Vector3(0, 1, 0);
        auto* rb = AddBody(robot, false, /*gravity=*/true);
        // Contacts cannot tip the robot over, while y stays free for steering.
        rb->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
        return robot;
    }
};

TEST_F(BodyTest, VelocitySetEveryFrameMovesTheRobotAboutVTimesTAndItStaysUpright) {
    Floor();
    GameObject* robot = Robot(Vector3::zero());
    auto* steering = robot->AddComponent<Steering>();
    steering->turnRate = 60;  // curves, so yaw writes and velocity writes interleave with steps

    Vector3 last = robot->transform()->position();
    float travelled = 0;
    const float seconds = 2;
    for (int frame = 0; frame < 120; ++frame) {
        h.Step(1, seconds / 120);
        const Vector3 now = robot->transform()->position();
        // Sums the path frame by frame because it bends. After 120 degrees on a radius of 5 /
        // 1.047, about 4.77, the straight distance from the start is only about 8.3, not the 10
        // travelled, and would miss the 10 % tolerance.
        travelled += Vector3::Distance(now, last);
        last = now;
        EXPECT_GT(Vector3::Dot(robot->transform()->up(), Vector3::up()), 0.999f) << "frame " << frame;
    }
    EXPECT_NEAR(travelled, steering->speed * seconds, 0.1f * steering->speed * seconds);
    EXPECT_NEAR(robot->transform()->position().y, 0, 0.05f) << "stands on the floor";
    EXPECT_NEAR(robot->transform()->eulerAngles().y, 120, 2) << "the body turns where it was told";
}

TEST_F(BodyTest, AStaticWallStopsARobotDrivingIntoIt) {
    Floor();
    GameObject* wall = Make("wall", Vector3(0, 1, 3));
    wall->layer = 10;
    AddShape<BoxCollider>(wall, false)->size = Vector3(6, 2, 1);
    GameObject* robot = Robot(Vector3::zero());
    robot->AddComponent<Steering>();
    h.StepSeconds(2, 1.f / 60);
    // The wall is centred at 3 and is 1 deep, so its near face is at 2.5. A capsule of radius 0.5
    // stops with its centre at 2.0, plus 0.05 of slack; unhindered it would reach 10.
    EXPECT_LT(robot->transform()->position().z, 2.5f - 0.5f + 0.05f) << "capsule surface at the wall face";
    // The lower bound shows that the robot got to the wall and did not just stop early.
    EXPECT_GT(robot->transform()->position().z, 1.8f);

    // The steering is still pushing, so the robot follows to the new face at 4.5. The 2 units take
    // about 0.4 s of the second that is run.
    wall->transform()->SetPosition(
        Vector3(0, 1, 5));  // a static collider moved by code moves in the simulation
    h.StepSeconds(1, 1.f / 60);
    EXPECT_NEAR(robot->transform()->position().z, 4.5f - 0.5f, 0.1f);
}

TEST_F(BodyTest, GravityDropsADynamicBoxOntoTheFloorUnlessItIsKinematicOrWeightless) {
    struct Case {
        const char* name;
        bool kinematic;
        bool gravity;
        float heightAfterHalfSecond;
        float restingHeight;
    };
    // The 25 steps below make half a second, 0.02 s each. With speed updated before position, a
    // fall under 9.81 loses about 1.27 by then, hence 3.73. A unit box rests with its centre at
    // 0.5.
    const Case cases[] = {
        {"dynamic", false, true, 3.73f, 0.5f},
        {"no gravity", false, false, 5, 5},
        {"kinematic", true, true, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor();
        GameObject* box = Make("box", Vector3(0, 5, 0));
        AddShape<BoxCollider>(box, false);
        AddBody(box, c.kinematic, c.gravity);
        Steps(25);
        EXPECT_NEAR(box->transform()->position().y, c.heightAfterHalfSecond, 0.05f);
        // Two more seconds are enough to land, since falling 4.5 units takes just under one.
        Steps(100);
        EXPECT_NEAR(box->transform()->position().y, c.restingHeight, 0.03f);
        EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().magnitude(), 0, 0.05f);
        EXPECT_GT(Vector3::Dot(box->transform()->up(), Vector3::up()), 0.999f) << "lands flat";
        Destroy(box);
        // Each case builds its own floor, so this one has to go or the next lookup by name would
        // meet two.
        Destroy(GameObject::Find("floor"));
        Steps();
    }
}

TEST_F(BodyTest, AKinematicBodyFollowsItsMovingTransformTriggeringOnTheWay) {
    GameObject* wall = Make("wall", Vector3::zero());
    AddShape<BoxCollider>(wall, false);
    wall->AddComponent<TriggerLog>();
    // From -4 at 6 per second the shot ends at x = 5. With radius 0.2 it overlaps the unit wall
    // between -0.7 and 0.7, so it enters and leaves well within the 1.5 s.
    GameObject* shot = Make("shot", Vector3(-4, 0, 0));
    AddShape<SphereCollider>(shot, true)->radius = 0.2f;
    AddBody(shot, true);
    shot->AddComponent<Mover>()->velocity = Vector3(6, 0, 0);
    shot->AddComponent<TriggerLog>();

    h.StepSeconds(1.5f, 1.f / 60);
    Strings seen;
    // The number of stay events depends on how many steps the overlap lasts, so they are left out.
    // Both objects keep a log, so each remaining event shows up twice, once from either side.
    for (const std::string& e : Take())
        if (e.rfind("stay", 0) != 0) seen.push_back(e);
    EXPECT_EQ(seen, (Strings{"enter wall shot", "enter shot wall", "exit wall shot", "exit shot wall"}));
    EXPECT_NEAR(shot->transform()->position().x, -4 + 6 * 1.5f, 0.15f)
        << "physics never moves a kinematic body";

    // A solid kinematic body pushes what it sweeps through.
    Floor();
    GameObject* pusher = Make("pusher", Vector3(-2, 0.5f, 0));
    AddShape<BoxCollider>(pusher, false);
    AddBody(pusher, true);
    pusher->AddComponent<Mover>()->velocity = Vector3(2, 0, 0);
    GameObject* crate = Make("crate", Vector3(0, 0.5f, 0));
    AddShape<BoxCollider>(crate, false);
    AddBody(crate, false, true);
    h.StepSeconds(1.5f, 1.f / 60);
    EXPECT_NEAR(pusher->transform()->position().x, 1, 0.05f);
    // Two unit boxes that touch have centres 1 apart, so with the pusher at 1 the crate must be
    // near 2 or beyond; 0.9 leaves some slack.
    EXPECT_GT(crate->transform()->position().x, pusher->transform()->position().x + 0.9f);
}

TEST_F(BodyTest, AKinematicBodyParentedToAMovingObjectRidesAlong) {
    // An arrow stuck in a robot: its own kinematic body, under the robot's transform.
    GameObject* zone = Make("zone", Vector3(5, 0, 0));
    AddShape<BoxCollider>(zone, false);
    zone->AddComponent<TriggerLog>();
    GameObject* robot = Make("robot", Vector3::zero());
    GameObject* arrow = Make("arrow", Vector3(0, 0, 0.5f), robot->transform());
    AddShape<SphereCollider>(arrow, true)->radius = 0.1f;
    AddBody(arrow, true);
    arrow->AddComponent<TriggerLog>();
    Steps();
    EXPECT_TRUE(Take().empty());
    // The -0.5 cancels the arrow's local z of 0.5, putting it at the zone's centre. Only the
    // robot's transform is written, so the arrow's body has to pick up the move through its
    // parent.
    robot->transform()->SetPosition(Vector3(5, 0, -0.5f));
    Steps();
    EXPECT_EQ(Take(), (Strings{"enter zone arrow", "enter arrow zone"}));
    EXPECT_EQ(arrow->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(BodyTest, ForcesAndVelocityChangesApplyAtTheNextStep) {
    struct Case {
        const char* name;
        ForceMode mode;
        float expected;  // x velocity after one step, for a push of 10 on a body of 2 kg
    };
    // Force and Impulse are divided by the mass of 2, Acceleration and VelocityChange are not.
    // Only Force and Acceleration are multiplied by the step time, as they act over the step.
    const Case cases[] = {
        {"force", ForceMode::Force, 10.f / 2 * kStep},
        {"acceleration", ForceMode::Acceleration, 10.f * kStep},
        {"impulse", ForceMode::Impulse, 10.f / 2},
        {"velocity change", ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = Make("body", Vector3::zero());
        AddShape<SphereCollider>(o, false);
        Rigidbody* rb = AddBody(o, false);
        rb->mass = 2;
        rb->AddForce(Vector3(10, 0, 10), c.mode);
        // Set after the push but before the step: the z part of the force must still be held back,
        // so constraints count when the step runs.
        rb->constraints = RigidbodyConstraints::FreezePositionZ;
        EXPECT_EQ(rb->velocity(), Vector3::zero()) << "nothing happens before the step";
        Steps();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        EXPECT_NEAR(rb->velocity().z, 0, 1e-6f) << "frozen axis";
        Steps();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << "a push lasts one step";
        Destroy(o);
        Steps();
    }
}

TEST_F(BodyTest, DragSlowsABodyByItsShareOfEachStep) {
    GameObject* o = Make("body", Vector3::zero());
    AddShape<SphereCollider>(o, false);
    Rigidbody* rb = AddBody(o, false);
    rb->drag = 1;
    rb->SetVelocity(Vector3(10, 0, 0));
    Steps();
    // With a step of 0.02 s this is 10 / 1.02, about 9.80.
    EXPECT_NEAR(rb->velocity().x, 10 / (1 + 1 * kStep), 0.01f);
}

TEST_F(BodyTest, MovesHappenAtTheNextStepAndTeleportsKeepVelocity) {
    GameObject* k = Make("kinematic", Vector3::zero());
    AddShape<BoxCollider>(k, false);
    Rigidbody* kb = AddBody(k, true);
    kb->MovePosition(Vector3(3, 0, 0));
    kb->MoveRotation(Quaternion::Euler(0, 90, 0));
    // Both moves are only requests until the step, so the transform must not have changed yet.
    EXPECT_EQ(k->transform()->position(), Vector3::zero());
    Steps();
    EXPECT_EQ(k->transform()->position(), Vector3(3, 0, 0));
    EXPECT_NEAR(k->transform()->eulerAngles().y, 90, 1e-3f);

    GameObject* d = Make("dynamic", Vector3(0, 0, 10));
    AddShape<SphereCollider>(d, false);
    Rigidbody* db = AddBody(d, false);
    db->SetVelocity(Vector3(0, 0, 1));
    Steps();
    // Puts z back to 10 after a step has already moved it, so the check below sees exactly one
    // step of travel. Velocity is not set again; it has to survive the jump.
    db->SetPosition(Vector3(-5, 0, 10));
    Steps();
    EXPECT_NEAR(d->transform()->position().x, -5, 1e-4f);
    EXPECT_NEAR(d->transform()->position().z, 10 + kStep, 1e-4f) << "still moving at 1 m/s";

    // Switching modes: a kinematic body ignores its velocity; made dynamic again it moves with the one set.
    db->isKinematic = true;
    // Lets the switch take effect before the reference position is read.
    Steps();
    const Vector3 held = d->transform()->position();
    Steps(5);
    EXPECT_EQ(d->transform()->position(), held);
    db->isKinematic = false;
    // Comes after leaving kinematic mode and replaces the old velocity along z, so the ten steps
    // should move the body along x only.
    db->SetVelocity(Vector3(1, 0, 0));
    Steps(10);
    EXPECT_NEAR(d->transform()->position().x, held.x + 10 * kStep, 1e-3f);
}

TEST_F(BodyTest, ABodysShapeFollowsItsCollidersAsTheyChangeComeAndGo) {
    Floor();
    GameObject* crate = Make("crate", Vector3(0, 2, 0));
    auto* box = AddShape<BoxCollider>(crate, false);
    Rigidbody* rb = AddBody(crate, false, true);
    auto height = [&] { return crate->transform()->position().y; };
    // Each drop starts at rest, because SetPosition keeps velocity and the speed of an earlier
    // fall would carry over. The 100 steps are 2 s, time to land and settle.
    auto dropFrom = [&](float y) {
        rb->SetPosition(Vector3(0, y, 0));
        rb->SetVelocity(Vector3::zero());
        Steps(100);
    };

    Steps(100);
    EXPECT_NEAR(height(), 0.5f, 0.03f) << "one collider at the body's origin";
    box->size = Vector3(2, 2, 2);
    dropFrom(3);
    EXPECT_NEAR(height(), 1, 0.03f) << "resized";

    box->SetEnabled(false);
    Steps(30);
    // The 30 steps are 0.6 s of free fall, about 1.8 units, so the crate sinks through the floor
    // it rested on at y = 1.
    EXPECT_LT(height(), 0.5f) << "without its collider the body touches nothing";
    box->SetEnabled(true);
    dropFrom(3);
    EXPECT_NEAR(height(), 1, 0.03f) << "the collider is back";

    // A second part makes a compound; the first one's shape then sits beside it.
    GameObject* leg = Make("leg", Vector3::zero(), crate->transform());
    leg->transform()->SetLocalPosition(Vector3(0, -1.5f, 0));
    AddShape<SphereCollider>(leg, false);
    // The leg has no body of its own and joins the crate's. Its centre is 1.5 below the origin and
    // its radius 0.5, so it touches the floor at -2, lower than the box's -1, and holds the origin
    // at 2.
    dropFrom(4);
    EXPECT_NEAR(height(), 2, 0.05f) << "standing on the leg";
    Destroy(leg);
    dropFrom(3);
    EXPECT_NEAR(height(), 1, 0.03f) << "the single collider again";

    box->center = Vector3(0, 1, 0);
    dropFrom(3);
    // The box reaches 1 below its centre, which now sits 1 above the origin, so the origin comes
    // to rest at floor height.
    EXPECT_NEAR(height(), 0, 0.03f) << "an offset collider";

    Destroy(box);
    Steps(30);
    EXPECT_LT(height(), -0.5f) << "falls once its last collider is gone";
}

TEST_F(BodyTest, AnObjectBackFromInactivityIsAsIfNewWithWhatChangedMeanwhile) {
    Floor();
    GameObject* crate = Make("crate", Vector3(0, 5, 0));
    auto* box = AddShape<BoxCollider>(crate, false);
    // Without gravity the set velocity alone moves the crate: 10 steps of 0.02 s at 2 per second
    // make 0.4, just over the 0.3 asked for below.
    Rigidbody* rb = AddBody(crate, false, /*gravity=*/false);
    rb->SetVelocity(Vector3(2, 0, 0));
    Steps(10);
    ASSERT_GT(crate->transform()->position().x, 0.3f);

    // While it is away: moved, resized, put on another layer.
    crate->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere(crate->transform()->position(), 0.1f).empty()) << "gone from queries";
    crate->transform()->SetPosition(Vector3(0, 5, 10));
    box->size = Vector3(2, 2, 2);
    crate->layer = 6;
    Steps(5);
    crate->SetActive(true);
    Steps(10);
    // Had the old velocity survived, the ten steps after activation would have carried x to 0.4.
    EXPECT_NEAR(Vector3::Distance(crate->transform()->position(), Vector3(0, 5, 10)), 0, 1e-4f)
        << "starts at rest, where it was put";
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    // The probe at 5.9 lies inside the new box, which reaches 6, and outside the old one, which
    // ended at 5.5. The mask lets through layer 6 alone, so one hit confirms both changes.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 5.9f, 10), 0.05f, 1 << 6).size(), 1u) << "new size and layer";
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 5.9f, 10), 0.05f, 1 << 0).empty());
    rb->useGravity = true;
    Steps(100);
    EXPECT_NEAR(crate->transform()->position().y, 1, 0.03f) << "lands on its new size";

    // A collider that left its parent's body while inactive is static when it comes back.
    GameObject* lid = Make("lid", Vector3(0, 3, 10), crate->transform());
    AddShape<BoxCollider>(lid, false);
    RaycastHit hit;
    // The lid spans y 2.5 to 3.5, above the crate's top at 2, so the ray meets it first. Having no
    // body of its own, it reports its parent's.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 10), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, rb);
    lid->SetActive(false);
    lid->transform()->SetParent(nullptr);
    lid->SetActive(true);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 10), Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), lid);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(BodyTest, ASecondBodyOnAnObjectTakesOverWhenTheFirstGoes) {
    GameObject* o = Make("twice", Vector3::zero());
    AddShape<SphereCollider>(o, false);
    Rigidbody* first = AddBody(o, true);
    Rigidbody* second = AddBody(o, true);
    EXPECT_TRUE(h.LogContains("has more than one"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, first);
    // The raycasts follow without a step, so enabling or disabling a body must change the
    // collider's owner at once.
    first->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, second);
    first->SetEnabled(true);
    second->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, first);
    // The second body is still disabled here, so removing the first leaves no body to take over.
    Destroy(first);
    Steps();
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, nullptr) << "no enabled body left: the collider is static";
}

TEST_F(BodyTest, CopiesOfATemplateAreSeparateBodies) {
    GameObject* tmpl = Templates::Create("crate");
    AddShape<BoxCollider>(tmpl, false);
    AddBody(tmpl, false, true);
    Floor();
    GameObject* a = Instantiate(tmpl, Vector3(-2, 3, 0), Quaternion::identity());
    GameObject* b = Instantiate(tmpl, Vector3(2, 1, 0), Quaternion::identity());
    Steps(100);
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.03f);
    // The template is dynamic and has gravity, so it would have dropped from 0 if it were
    // simulated.
    EXPECT_NEAR(tmpl->transform()->position().y, 0, 1e-6f) << "templates take no part";
    Destroy(a);
    Steps();
    // The query box starts above the floor's top and spans the places of both copies, so with the
    // first destroyed only the second is counted. The template at the origin must not show up
    // either.
    EXPECT_EQ(Physics::OverlapBox(Vector3(0, 0.5f, 0), Vector3(3, 0.4f, 1)).size(), 1u);
}

}  // namespace
}  // namespace physics_test
