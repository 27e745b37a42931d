// Trigger events: when pairs enter, stay and exit, who hears them, and in which order.
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

// Moves balls and other colliders in and out of trigger boxes and compares the full list of logged
// callbacks. Zone and Ball attach a TriggerLog to what they build, so both sides of a pair write
// to the shared event log, and Take returns the entries since the last call and empties it. A
// typical test changes the scene, runs Steps and compares Take with the expected strings, which
// fixes the order as well as the content. Cases that share a scene clean up with Destroy, a step
// and a final Take, or their exits would leak into the next case.
class TriggerTest : public PhysicsTest {
protected:
    // A 2×2×2 trigger box at the origin.
    GameObject* Zone(const std::string& name = "zone", const Vector3& at = Vector3::zero()) {
        GameObject* zone = Make(name, at);
        AddShape<BoxCollider>(zone, true)->size = Vector3(2, 2, 2);
        zone->AddComponent<TriggerLog>();
        return zone;
    }
    // A kinematic ball of radius 0.5.
    GameObject* Ball(const std::string& name, const Vector3& at) {
        GameObject* ball = Make(name, at);
        AddShape<SphereCollider>(ball, false);
        // The zone has no body, so the ball must bring one for the pair to report. Being
        // kinematic, it stays where the test puts it.
        AddBody(ball, true);
        ball->AddComponent<TriggerLog>();
        return ball;
    }
};

TEST_F(TriggerTest, EnterOnceStayEveryStepExitOnSeparationAndEnterAgainOnReentry) {
    Zone("near");
    Zone("far", Vector3(1.5f, 0, 0));
    GameObject* ball = Ball("ball", Vector3(-5, 0, 0));
    // The ball spans x from -5.5 to -4.5 and "near" begins at -1, so this step must log nothing.
    Steps();
    EXPECT_TRUE(Take().empty());

    // The near zone covers x from -1 to 1 and the far one from 0.5 to 2.5; the ball now spans 0 to
    // 1 and overlaps both.
    ball->transform()->SetPosition(Vector3(0.5f, 0, 0));  // inside both zones
    Steps();
    // Pairs come in the order the zones were created, and within a pair the object created first
    // hears it first.
    EXPECT_EQ(Take(), (Strings{"enter near ball", "enter ball near", "enter far ball", "enter ball far"}));
    // Two steps give two full rounds: a stay is sent on each step, not once per frame batch or per
    // pair.
    Steps(2);
    EXPECT_EQ(Take(), (Strings{"stay near ball", "stay ball near", "stay far ball", "stay ball far",
                               "stay near ball", "stay ball near", "stay far ball", "stay ball far"}));

    // The ball now spans -1.7 to -0.7, which still overlaps the near zone by 0.3.
    ball->transform()->SetPosition(Vector3(-1.2f, 0, 0));  // leaves "far" only
    Steps();
    EXPECT_EQ(Take(), (Strings{"stay near ball", "stay ball near", "exit far ball", "exit ball far"}));
    ball->transform()->SetPosition(Vector3(-5, 0, 0));
    Steps();
    EXPECT_EQ(Take(), (Strings{"exit near ball", "exit ball near"}));
    // An exit is sent once; a further step apart adds nothing.
    Steps();
    EXPECT_TRUE(Take().empty());

    ball->transform()->SetPosition(Vector3(0, 0, 0));
    Steps();
    EXPECT_EQ(Take(), (Strings{"enter near ball", "enter ball near"}));
}

// Which pairs report: a trigger on at least one side and a body on at least one side.
TEST_F(TriggerTest, PairsNeedATriggerAndABody) {
    enum class Body { None, Kinematic, Dynamic };
    struct Case {
        const char* name;
        bool aTrigger;
        Body aBody;
        bool bTrigger;
        Body bBody;
        bool reports;
    };
    // The first three cases each lack one requirement: two have no body, the third has no trigger.
    // The last shows that the trigger and the body may be on the same side.
    const Case cases[] = {
        {"static trigger, static solid", true, Body::None, false, Body::None, false},
        {"static trigger, static trigger", true, Body::None, true, Body::None, false},
        {"kinematic solid, dynamic solid", false, Body::Kinematic, false, Body::Dynamic, false},
        {"static trigger, kinematic solid", true, Body::None, false, Body::Kinematic, true},
        {"kinematic trigger, kinematic solid", true, Body::Kinematic, false, Body::Kinematic, true},
        {"kinematic trigger, kinematic trigger", true, Body::Kinematic, true, Body::Kinematic, true},
        {"dynamic trigger, static solid", true, Body::Dynamic, false, Body::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto make = [](const char* name, bool trigger, Body body, float x) {
            GameObject* o = Make(name, Vector3(x, 0, 0));
            AddShape<SphereCollider>(o, trigger);
            // AddBody's second argument is the kinematic flag, so Dynamic passes false. Gravity
            // stays off, and a dynamic body does not fall out of the overlap.
            if (body != Body::None) AddBody(o, body == Body::Kinematic);
            o->AddComponent<TriggerLog>();
            return o;
        };
        GameObject* a = make("a", c.aTrigger, c.aBody, 0);
        // The spheres are 0.3 apart and each has a radius of 0.5, so every case begins overlapping
        // and just the flags decide the outcome.
        GameObject* b = make("b", c.bTrigger, c.bBody, 0.3f);
        Steps();
        EXPECT_EQ(Take(), (c.reports ? Strings{"enter a b", "enter b a"} : Strings{}));
        Destroy(a);
        Destroy(b);
        Steps();
        // Discards the exits that removing the two objects may have logged, so the next case
        // starts with an empty log.
        Take();
    }
}

TEST_F(TriggerTest, LeavingTheWorldEndsThePairAndComingBackEntersAgain) {
    enum class Leave { Deactivate, DisableCollider, Destroy };
    struct Case {
        const char* name;
        Leave how;
        Strings exits;  // delivered when the ball leaves
    };
    // The ball hears its own exit just when its collider is disabled, since its object then stays
    // active.
    const Case cases[] = {
        {"deactivated", Leave::Deactivate, {"exit zone ball"}},  // an inactive object hears nothing
        {"collider disabled", Leave::DisableCollider, {"exit zone ball", "exit ball zone"}},
        {"destroyed", Leave::Destroy, {"exit zone ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* zone = Zone();
        GameObject* ball = Ball("ball", Vector3::zero());
        Steps();
        EXPECT_EQ(Take(), (Strings{"enter zone ball", "enter ball zone"}));

        switch (c.how) {
            case Leave::Deactivate:
                ball->SetActive(false);
                // No step has run since SetActive, so the exit can only have come from within the
                // call.
                EXPECT_EQ(Take(), c.exits) << "the exit is delivered inside the call";
                ball->SetActive(true);
                break;
            case Leave::DisableCollider:
                ball->GetComponent<Collider>()->SetEnabled(false);
                // As with deactivation, the exit arrives without a step.
                EXPECT_EQ(Take(), c.exits);
                ball->GetComponent<Collider>()->SetEnabled(true);
                break;
            case Leave::Destroy:
                Destroy(ball);
                Steps();  // the step runs before the end-of-frame destroy: a doomed object reports nothing
                EXPECT_EQ(Take(), c.exits);
                break;
        }
        // For the two cases that bring the ball back this step finds the overlap again and enters
        // afresh. A destroyed ball has nothing left to report.
        Steps();
        EXPECT_EQ(Take(),
                  (c.how == Leave::Destroy ? Strings{} : Strings{"enter zone ball", "enter ball zone"}))
            << "an overlap present when the collider comes back enters";
        Destroy(zone);
        // In the destroy case the ball is already gone and the pointer must not be used again.
        if (c.how != Leave::Destroy) Destroy(ball);
        Steps();
        Take();
    }
}

TEST_F(TriggerTest, OverlapsPresentAtActivationOrAfterATeleportEnter) {
    struct Case {
        const char* name;
        bool dynamic;
        bool activate;  // else teleport
    };
    const Case cases[] = {
        {"kinematic activated inside", false, true},
        {"dynamic activated inside", true, true},
        {"kinematic teleported inside", false, false},
        {"dynamic teleported inside", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* zone = Zone();
        // A ball to be teleported starts at x = 20, well clear of the zone, so the three quiet
        // steps below show that no pair exists beforehand.
        GameObject* ball = Make("ball", c.activate ? Vector3::zero() : Vector3(20, 0, 0));
        AddShape<SphereCollider>(ball, false);
        AddBody(ball, !c.dynamic);
        ball->AddComponent<TriggerLog>();
        if (c.activate) ball->SetActive(false);
        // The steps let physics settle on the starting state, so the later enter comes from the
        // activation or the teleport and not from the first step of a new object.
        Steps(3);
        EXPECT_TRUE(Take().empty());

        if (c.activate)
            ball->SetActive(true);
        else
            ball->transform()->SetPosition(Vector3(0, 0.2f, 0));
        Steps();
        EXPECT_EQ(Take(), (Strings{"enter zone ball", "enter ball zone"}));
        // Physics must take over the written position. If a dynamic body kept its old pose, the
        // ball would be moved back to x = 20.
        EXPECT_NEAR(ball->transform()->position().x, 0, 1e-4f) << "the body stays where it was put";
        Destroy(zone);
        Destroy(ball);
        Steps();
        Take();
    }
}

TEST_F(TriggerTest, DeactivatingInsideACallbackCancelsTheRestOfThatStep) {
    enum class End { Deactivate, Destroy };
    for (End end : {End::Deactivate, End::Destroy}) {
        SCOPED_TRACE(end == End::Deactivate ? "deactivate" : "destroy");
        // A pickup that takes itself away on its first contact: the other balls never hear of it.
        GameObject* pickup = Zone("pickup");
        // The lambda captures end by value, because it runs later, inside Steps. The pickup
        // removes itself while the step is still handing out events.
        pickup->GetComponent<TriggerLog>()->onEnter = [end](TriggerLog& self, Collider&) {
            if (end == End::Deactivate)
                self.gameObject()->SetActive(false);
            else
                Destroy(self.gameObject());
        };
        Ball("b1", Vector3(-0.5f, 0, 0));
        Ball("b2", Vector3(0, 0, 0));
        Ball("b3", Vector3(0.5f, 0, 0));
        // The second step would reveal events that were merely delayed and not cancelled.
        Steps(2);
        // Even b1 hears nothing, as the pickup is gone before its turn in the pair. It gets no
        // exit either, having heard no enter. This holds for Destroy too, although the object
        // itself lives on until the frame ends.
        EXPECT_EQ(Take(), (Strings{"enter pickup b1"}));
        for (const char* name : {"b1", "b2", "b3"}) Destroy(GameObject::Find(name));
        // In the destroy case the pickup has already removed itself, so destroying it again would
        // use a dead pointer.
        if (end == End::Deactivate) Destroy(pickup);
        Steps();
        EXPECT_TRUE(Take().empty());
    }
}

TEST_F(TriggerTest, AnObjectLeavingInItsOwnCallbackExitsWhereItWasHeardAndOtherPairsGoOn) {
    Zone();
    GameObject* quitter = Ball("quitter", Vector3(-0.5f, 0, 0));
    quitter->GetComponent<TriggerLog>()->onEnter = [](TriggerLog& self, Collider&) {
        self.gameObject()->SetActive(false);
    };
    Ball("stayer", Vector3(0.5f, 0, 0));
    Steps();
    // The quitter deactivates itself while hearing its own enter. By then the zone has heard of it
    // and is sent the matching exit at once, before the stayer's pair is handled; the quitter, now
    // inactive, hears none.
    EXPECT_EQ(Take(), (Strings{"enter zone quitter", "enter quitter zone", "exit zone quitter",
                               "enter zone stayer", "enter stayer zone"}));
    // The stayer's pair goes on as usual and now reports stay, so the interruption did not lose
    // its state.
    Steps();
    EXPECT_EQ(Take(), (Strings{"stay zone stayer", "stay stayer zone"}));
}

TEST_F(TriggerTest, AChildColliderReportsToItsObjectAndToTheBodysObject) {
    GameObject* wall = Make("wall", Vector3(2, 0, 0));
    AddShape<BoxCollider>(wall, false);
    wall->AddComponent<TriggerLog>();

    GameObject* robot = Make("robot", Vector3::zero());
    // The capsule is solid and the wall is solid, so the robot can only reach the wall's events
    // through the claw.
    AddShape<CapsuleCollider>(robot, false);
    AddBody(robot, true);
    robot->AddComponent<TriggerLog>();
    GameObject* claw = Make("claw", Vector3(1.5f, 0, 0), robot->transform());
    AddShape<SphereCollider>(claw, true);  // overlaps the wall and the robot's own capsule
    claw->AddComponent<TriggerLog>();
    // The claw has no Rigidbody of its own and takes the one on its parent, which is what makes
    // the robot hear the claw's contacts.
    EXPECT_EQ(claw->GetComponent<Collider>()->attachedRigidbody(), robot->GetComponent<Rigidbody>());

    Steps();
    // The wall was created first and hears first, though the trigger is on the claw. The robot's
    // line comes from the body's object being told as well. The claw also overlaps the robot's
    // capsule, but no line appears for that.
    EXPECT_EQ(Take(), (Strings{"enter wall claw", "enter claw wall", "enter robot wall"}))
        << "parts of one body never pair with each other";

    // The claw follows its parent: moving the robot away ends the contact.
    robot->transform()->SetPosition(Vector3(-3, 0, 0));
    Steps();
    EXPECT_EQ(Take(), (Strings{"exit wall claw", "exit claw wall", "exit robot wall"}));
}

TEST_F(TriggerTest, IgnoredLayerPairsReportNothingAndLayerChangesApplyAtTheNextStep) {
    GameObject* zone = Zone();
    zone->layer = 8;
    GameObject* ball = Ball("ball", Vector3::zero());
    ball->layer = 9;
    // The pair is set as (8, 9) and read back below as (9, 8), because the order of the layers
    // makes no difference.
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(2);
    EXPECT_TRUE(Take().empty());

    // Passing false lifts the rule again. The overlap was there throughout, so it now counts as
    // new and enters.
    Physics::IgnoreLayerCollision(8, 9, false);
    Steps();
    EXPECT_EQ(Take(), (Strings{"enter zone ball", "enter ball zone"}));

    Physics::IgnoreLayerCollision(8, 0);
    // The ball has not moved; its new layer alone ends the pair. Both objects are still active, so
    // both hear the exit.
    ball->layer = 0;
    Steps();
    EXPECT_EQ(Take(), (Strings{"exit zone ball", "exit ball zone"}));

    // The out-of-range value must not be used to index or shift layer bits; the test checks that
    // it is logged.
    ball->layer = 40;  // bad data: treated as layer 0, and said so
    Steps();
    EXPECT_TRUE(h.LogContains("outside 0..31"));
}

}  // namespace
}  // namespace physics_test
