/*
 * Exercises a robot's CommonView hub in a stepped test arena: its links to sibling components, the
 * run and idle switch, the attack pause, the particle effects and the turn toward a point. Objects
 * are created inside the LoadArena callback, so the checks after it see robots that have already
 * been through their set-up steps. From there a test sets state by hand, calls the hub or a
 * sibling such as the health handler, and steps the harness where the effect needs frames to show.
 * Robots affect one another through references such as attackBy, which names the robot that holds
 * or hit another.
 */
#include "game/combat/common_view.h"

#include <cmath>

#include "engine/tween/tweens.h"
#include "tests/game/combat/combat_fixture.h"

namespace combattest {
namespace {

using game::AnimationType;

// Records what the hub had linked when this sibling's enable step ran.
class LinkProbe : public engine::Behaviour {
    ENGINE_COMPONENT(LinkProbe)
public:
    bool linkedAtEnable = false;
    // Starts at -1, which no linked hub reports here, so an enable step that never ran also fails
    // the check for generation 0.
    int generationAtEnable = -1;

protected:
    void OnEnable() override {
        auto* hub = GetComponent<game::CommonView>();
        auto* attack = GetComponent<game::AttackHandler>();
        auto* health = GetComponent<game::HealthHandler>();
        auto* score = GetComponent<game::ScoreHandler>();
        auto* module = GetComponent<game::ModuleHandler>();
        // Links are checked in both directions, sibling to hub and hub to sibling. A missing hub
        // stops the chain at once and gives false, but the siblings are dereferenced unchecked, so
        // the probe belongs only on a root that carries all four handlers.
        linkedAtEnable = hub && attack->commonView == hub && health->commonView == hub &&
                         score->commonView == hub && module->commonView == hub &&
                         hub->attackHandler == attack && hub->healthHandler == health &&
                         hub->scoreHandler == score && hub->moduleHandler == module &&
                         hub->attackPusleHandler->playerCommonView == hub &&
                         hub->playererCollider == GetComponent<engine::BoxCollider>();
        generationAtEnable = hub ? hub->currentGeneration : -1;
    }
};

class CommonViewTest : public CombatTest {};

TEST_F(CommonViewTest, CreationLinksEverySiblingBeforeAnyEnableStep) {
    // Declared outside the callback because MakeRobot adds the probe while the robot is being
    // built and the checks read it after the load.
    engine::Ref<LinkProbe> probe;
    TestRobot r;
    LoadArena(0, [&] {
        // The probe sits ahead of the hub, so its enable step is the first of the robot's.
        r = MakeRobot("robot", {0, 0, 0}, 0, false, 1.f,
                      [&](GameObject* root) { probe = root->AddComponent<LinkProbe>(); });
    });
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->linkedAtEnable);
    EXPECT_EQ(probe->generationAtEnable, 0);
    EXPECT_EQ(r.hub->deadCounter, 3);
}

TEST_F(CommonViewTest, MissingSensingChildIsReportedNotDereferenced) {
    LoadArena(0, [] {
        // This root has nothing but the hub, so the sibling lookup and the sensing lookup both
        // come up empty; each must log its own message and the load must still finish.
        GameObject* root = GameObject::Create("bare");
        root->AddComponent<game::CommonView>();
    });
    EXPECT_TRUE(h.LogContains("lacks a sibling component"));
    EXPECT_TRUE(h.LogContains("has no sensing child"));
}

TEST_F(CommonViewTest, RunIdleSwitchActsOnlyOnAChange) {
    TestRobot r;
    LoadArena(0, [&] { r = MakeRobot("robot", {0, 0, 0}); });
    // A request changes something only if it is run or idle and differs from the current Run flag.
    // From false, run sets the flag and starts the tween; from true, run does neither. The two
    // attack requests leave both the flag and the height alone, whichever state they start from.
    struct Case {
        bool running;
        AnimationType request;
        bool runAfter;
        bool tweens;
    } cases[] = {
        {false, AnimationType::run, true, true},           {true, AnimationType::run, true, false},
        {true, AnimationType::idle, false, true},          {false, AnimationType::idle, false, false},
        {false, AnimationType::laserAttack, false, false}, {true, AnimationType::attack, true, false},
    };
    for (const Case& c : cases) {
        r.animator->SetBool("Run", c.running);
        // Lifting the model to 0.5 makes the tween visible: a switch brings it back to 0 within
        // the 0.4 s stepped below, while a request that is ignored leaves it at 0.5. Without the
        // lift both outcomes would read 0.
        r.animator->transform()->SetLocalPosition({0, 0.5f, 0});
        r.hub->UpdateAnimation(c.request);
        h.StepSeconds(0.4f);
        EXPECT_EQ(r.animator->GetBool("Run"), c.runAfter) << static_cast<int>(c.request);
        const float y = r.animator->transform()->localPosition().y;
        EXPECT_NEAR(y, c.tweens ? 0.f : 0.5f, 1e-4f) << static_cast<int>(c.request) << " from " << c.running;
    }
}

TEST_F(CommonViewTest, AttackPauseHoldsUntilTheHolderDiesThenTheRobotCanWalkAgain) {
    TestRobot robot, holder;
    LoadArena(0, [&] {
        robot = MakeRobot("robot", {0, 0, 0});
        holder = MakeRobot("holder", {3, 0, 3});
    });
    robot.root->transform()->SetEulerAngles({0, 0, 0});
    robot.animator->SetBool("Run", true);
    robot.body->SetVelocity({1, 0, 0});
    // The pause watches the robot named here, so it has to be set before the hold; a hold with
    // nobody named ends on the next frame.
    robot.health->attackBy = holder.hub.get();
    // From the origin, the point (3, 5, 3) lies 3 along x and 3 along z, which gives a yaw of 45
    // degrees; the height of 5 must not tilt the robot. The true flag selects the looser pin
    // weight of 0.55, where false gives 1.
    robot.hub->DoAttackPause({3, 5, 3}, true);
    // The first hold has already made the body kinematic. If this second call saved that state
    // again, the release would restore true and the robot could not move by physics afterwards.
    robot.hub->DoAttackPause({3, 5, 3}, true);  // caught again while held

    EXPECT_TRUE(robot.hub->isAttackPause);
    EXPECT_FALSE(robot.animator->GetBool("Run"));
    EXPECT_FALSE(robot.sensing->gameObject()->activeSelf());
    EXPECT_TRUE(robot.body->isKinematic);
    EXPECT_EQ(robot.body->velocity(), Vector3::zero());
    EXPECT_NEAR(robot.root->transform()->eulerAngles().y, 45, 1e-3f);  // yaw only, whatever the height
    EXPECT_NEAR(robot.root->transform()->eulerAngles().x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(robot.hub->currentRagdoll->pinWeight, 0.55f);

    h.Step(3);
    EXPECT_TRUE(robot.hub->isAttackPause);  // held while the holder lives
    // Only the holder's flag is set, without a real kill, so the release can come from nothing but
    // the hub's own check in the next frame.
    holder.hub->isPlayerDead = true;
    h.Step(1);
    EXPECT_FALSE(robot.hub->isAttackPause);
    EXPECT_FLOAT_EQ(robot.hub->currentRagdoll->pinWeight, 0.8f);
    EXPECT_TRUE(robot.sensing->gameObject()->activeSelf());
    EXPECT_FALSE(robot.body->isKinematic);  // the kinematic state from before the first hold is back

    // The state saved by the earlier hold was false. Setting true by hand shows that a second
    // release does not write that old value back.
    robot.body->isKinematic = true;
    robot.hub->ReleaseAttackPause();  // a release without a hold leaves the body alone
    EXPECT_TRUE(robot.body->isKinematic);
}

TEST_F(CommonViewTest, ADeadRobotReleasedFromAPauseKeepsItsSensingOff) {
    TestRobot robot;
    LoadArena(0, [&] { robot = MakeRobot("robot", {0, 0, 0}); });
    robot.hub->DoAttackPause({0, 0, 5}, false);
    EXPECT_FLOAT_EQ(robot.hub->currentRagdoll->pinWeight, 1.f);
    // Marked dead during the hold, so the release must end the pause but skip switching the
    // sensing back on, which it does for a living robot.
    robot.hub->isPlayerDead = true;
    h.Step(1);  // no holder at all counts as gone
    EXPECT_FALSE(robot.hub->isAttackPause);
    EXPECT_FALSE(robot.sensing->gameObject()->activeSelf());
}

TEST_F(CommonViewTest, CollectionSparksArePooledForThePlayerOnly) {
    TestRobot player, opponent;
    GameObject* spark = nullptr;
    LoadArena(0, [&] {
        player = MakeRobot("player", {0, 0, 0}, 0, true);
        opponent = MakeRobot("opponent", {4, 0, 0});
    });
    spark = engine::Templates::Create("Spark");
    auto* ps = spark->AddComponent<engine::ParticleSystem>();
    // The spark must not loop and lasts at most 0.4 s, emission plus particle life, so the
    // one-second step further down is enough for every copy to stop and become reusable.
    ps->main.loop = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = 0.2f;
    // Both robots get the same template and a holder of their own, so the empty list of the
    // opponent at the end comes from its not being the player, not from missing data.
    for (TestRobot* r : {&player, &opponent}) {
        r->hub->partCollectParticle = ps;
        r->hub->particleSystemHolder = r->root->transform();
    }
    player.hub->PlayPartCollectParticle();
    h.Step(1);
    ASSERT_EQ(player.hub->partColliectParticleList.size(), 1u);
    // Neither call may restart a spark that is still playing, so each adds a copy and the pool
    // grows from 1 to 3.
    for (int i = 0; i < 2; ++i) player.hub->PlayPartCollectParticle();  // the first still plays
    EXPECT_EQ(player.hub->partColliectParticleList.size(), 3u);
    h.StepSeconds(1);
    // Three requests find three stopped copies. Each has to take a different one, because a copy
    // counts as busy again as soon as it is played.
    for (int i = 0; i < 3; ++i) player.hub->PlayPartCollectParticle();  // all stopped: reused
    EXPECT_EQ(player.hub->partColliectParticleList.size(), 3u);
    EXPECT_EQ(player.hub->partColliectParticleList[0]->transform()->parent(), player.root->transform());

    opponent.hub->PlayPartCollectParticle();
    EXPECT_TRUE(opponent.hub->partColliectParticleList.empty());
}

TEST_F(CommonViewTest, FootstepDustPlaysForThePlayerOnly) {
    TestRobot player, opponent;
    LoadArena(0, [&] {
        player = MakeRobot("player", {0, 0, 0}, 0, true);
        opponent = MakeRobot("opponent", {4, 0, 0});
    });
    for (TestRobot* r : {&player, &opponent}) {
        // The events go to the animator's object, the way an animation clip delivers them, and
        // reach the hub through the trigger component there.
        r->animator->gameObject()->SendMessage("PlayLeftLegParticle");
        r->animator->gameObject()->SendMessage("PlayRightLegParticle");
    }
    EXPECT_TRUE(player.hub->leftLegParticle->isPlaying());
    EXPECT_TRUE(player.hub->rightLegParticle->isPlaying());
    EXPECT_TRUE(opponent.hub->leftLegParticle->isStopped());
    EXPECT_TRUE(opponent.hub->rightLegParticle->isStopped());

    player.hub->animationTrigger->commonView = nullptr;  // a rig without a hub ignores the leg events
    // There is nothing to compare afterwards: the step passes if the message is handled without
    // following the null hub.
    player.animator->gameObject()->SendMessage("PlayLeftLegParticle");
}

TEST_F(CommonViewTest, StartHidesEffectsAndDisablesTheRagdoll) {
    TestRobot r;
    LoadArena(0, [&] {
        r = MakeRobot("robot", {0, 0, 0});
        // The effects are attached during the load, so they are in place, and active, when the
        // hub's start step runs and hides them.
        r.hub->shieldEffect = GameObject::Create("shield", r.root->transform());
        r.hub->speedEffect = GameObject::Create("speed", r.root->transform());
    });
    EXPECT_FALSE(r.hub->shieldEffect->activeSelf());
    EXPECT_FALSE(r.hub->speedEffect->activeSelf());
    EXPECT_EQ(r.hub->currentRagdoll->mode, engine::RagdollMode::Disabled);
}

TEST_F(CommonViewTest, TheAssemblyRobotStartsBare) {
    TestRobot r;
    LoadArena(0, [&] {
        r = MakeRobot("robot", {0, 0, 0});
        // The flag is set while the robot is inactive, so the activation that follows already
        // finds it.
        r.root->SetActive(false);
        r.hub->isThisAssemblyRobot = true;
        r.root->SetActive(true);
    });
    for (auto& part : r.hub->generationalPartsList[0].genSuitPart[0].suitPartList)
        EXPECT_FALSE(part->activeSelf());
}

// Facing a point straight above or below the robot has no direction: the robot keeps its last pose.
TEST_F(CommonViewTest, FacingAPointWithoutAHorizontalDirectionKeepsThePose) {
    // The robots stand at (2, 0, 1). The points are the same spot, 5 above it, 1 below it, and one
    // about a millionth of a unit to the side, which is too short an offset to give a reliable
    // direction.
    const Vector3 spots[] = {{2, 0, 1}, {2, 5, 1}, {2, -1, 1}, {2.000001f, 1, 1}};
    for (const Vector3& spot : spots) {
        SCOPED_TRACE(testing::Message() << spot.x << ", " << spot.y << ", " << spot.z);
        TestRobot held, dying, killer;
        LoadArena(0, [&] {
            // A yaw of 70 is used because a fallback to the identity rotation would read 0 and be
            // noticed.
            held = MakeRobot("held", {2, 0, 1}, 70);
            dying = MakeRobot("dying", {2, 0, 1}, 70);
            killer = MakeRobot("killer", {-4, 0, -4});
        });
        held.health->attackBy = killer.hub.get();
        // Two separate paths turn a robot toward a point, the pause here and the death by a hit on
        // the next line, and both need the same guard against a zero direction.
        held.hub->DoAttackPause(spot, false);
        dying.health->ReduceHealth(killer.hub.get(), 300, spot, false);
        ASSERT_TRUE(dying.hub->isPlayerDead);
        for (const TestRobot* r : {&held, &dying}) {
            const engine::Quaternion q = r->root->transform()->rotation();
            EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
            EXPECT_NEAR(r->root->transform()->eulerAngles().y, 70, 1e-3f) << r->root->name;
        }
    }
}

}  // namespace
}  // namespace combattest
