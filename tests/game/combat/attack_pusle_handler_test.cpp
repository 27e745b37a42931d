/*
 * Tests how a robot's sensing box finds its target. The component tests its box at an interval of
 * physics time, keeps the present target while that stays inside, and writes the result to the
 * hub's opponentsInAttackRangeNew. The tests move robots in or out, step past the interval and
 * read the list through Target. The sensing robot is usually the player, whose interval of 0.1 s
 * keeps the steps short against 0.7 s for an opponent. The last two tests check the cone and box
 * sizes chosen at start and by ToggleFOV.
 */
#include "game/combat/attack_pusle_handler.h"

#include <vector>

#include "tests/game/combat/combat_fixture.h"

namespace combattest {
namespace {

// Notes the physics time of every box test of one sensing component (it zeroes its counter when it tests).
class TestWatcher : public engine::Behaviour {
    ENGINE_COMPONENT(TestWatcher)
public:
    engine::Ref<game::AttackPusleHandler> watched;
    std::vector<double> testTimes;

protected:
    void OnFixedUpdate() override {
        // The exact comparison works because the counter is set to zero, not computed down to it.
        // A constant delay in noticing the zero would not matter, since the test uses just the
        // gaps between the times.
        if (watched && watched->deltaCounter == 0) testTimes.push_back(engine::Time::fixedTimeAsDouble);
    }
};

// Well beyond the player's box, which is scaled to a depth of 5. Tests add 5 to either side so
// that two parked robots do not overlap.
const Vector3 kFar{0, 0, 40};

class SensingTest : public CombatTest {
protected:
    void Place(TestRobot& r, const Vector3& p) { r.root->transform()->SetPosition(p); }
    engine::Ref<game::CommonView> Target(const TestRobot& r) const {
        const auto& list = r.hub->opponentsInAttackRangeNew;
        // The list serves as a single slot: one target or none. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value.
        EXPECT_LE(list.size(), 1u);
        return list.empty() ? engine::Ref<game::CommonView>() : list.back();
    }
};

TEST_F(SensingTest, ThePlayerTestsEveryTenthAndOpponentsEverySeventhOfASecondOfPhysicsTime) {
    for (bool player : {true, false}) {
        TestRobot r;
        engine::Ref<TestWatcher> watcher;
        LoadArena(0, [&] {
            r = MakeRobot("r", {0, 0, 0}, 0, player);
            watcher = GameObject::Create("watcher")->AddComponent<TestWatcher>();
            watcher->watched = r.sensing;
        });
        // At half speed, tests paced by frame time would show gaps of 0.05 and 0.35 s of physics
        // time instead of 0.1 and 0.7.
        engine::Time::timeScale = 0.5f;  // physics time, not frame time, paces the tests
        h.StepSeconds(6.f, 1.f / 60.f);
        const double interval = player ? 0.1 : 0.7;
        ASSERT_GE(watcher->testTimes.size(), 3u);
        for (size_t i = 1; i < watcher->testTimes.size(); ++i) {
            const double gap = watcher->testTimes[i] - watcher->testTimes[i - 1];
            EXPECT_GE(gap, interval - 1e-4) << player;
            // The box is tested on a fixed step, so a gap can run past the interval; two fixed
            // steps are allowed for that.
            EXPECT_LE(gap, interval + 2 * engine::Time::fixedDeltaTime + 1e-4) << player;
        }
        // The time scale is global and would otherwise slow the next round and later tests.
        engine::Time::timeScale = 1;
    }
}

TEST_F(SensingTest, TheTargetIsStickyWhileItStaysInTheBox) {
    TestRobot a, b, c;
    LoadArena(0, [&] {
        a = MakeRobot("a", {0, 0, 0}, 0, true);
        b = MakeRobot("b", kFar + Vector3(5, 0, 0));
        c = MakeRobot("c", kFar + Vector3(-5, 0, 0));
    });
    // The rows build on each other and cannot be reordered. Rows two and four have the same robots
    // in the box but expect different targets, because the one already held wins.
    struct Step {
        bool bIn, cIn;
        const TestRobot* expected;
    } steps[] = {
        {true, false, &b},  // the first robot found
        {true, true, &b},   // a newcomer does not take over
        {false, true, &c},  // the target left: the first robot found replaces it
        {true, true, &c},   // and stays
        {false, false, nullptr},
    };
    for (const Step& s : steps) {
        Place(b, s.bIn ? Vector3(1, 0, 3) : kFar + Vector3(5, 0, 0));
        Place(c, s.cIn ? Vector3(-1, 0, 3) : kFar + Vector3(-5, 0, 0));
        // Long enough for the player's box to be tested after the move, at 0.1 s per interval.
        h.StepSeconds(0.25f, 0.02f);
        EXPECT_EQ(Target(a).get(), s.expected ? s.expected->hub.get() : nullptr);
    }
}

TEST_F(SensingTest, OnlyLivingRobotsWithABodyCountAndNeverTheRobotItself) {
    TestRobot a, b;
    LoadArena(0, [&] {
        a = MakeRobot("a", {0, 0, 0}, 0, true);
        b = MakeRobot("b", {0, 0, 3});
        // A hub on static scenery of the robot layer, with no body: never a target.
        GameObject* statue = GameObject::Create("statue");
        // Layer 7 is the robot layer, so the statue passes the layer filter and the lack of a body
        // is what rules it out.
        statue->layer = 7;
        statue->transform()->SetPosition({1, 0, 3});
        statue->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
        statue->AddComponent<game::CommonView>();
    });
    h.StepSeconds(0.3f, 0.02f);
    EXPECT_EQ(Target(a).get(), b.hub.get());
    // The robot stays where it is, so its death alone removes it. The statue is then the one other
    // hub in the box and is still not picked.
    b.health->ReduceHealth(a.hub.get(), 100, {0, 1, 0}, false);  // the dead go to layer 0
    h.StepSeconds(0.3f, 0.02f);
    EXPECT_FALSE(Target(a));
}

TEST_F(SensingTest, SwitchedOffSensingKeepsItsLastTarget) {
    TestRobot a, b;
    LoadArena(0, [&] {
        a = MakeRobot("a", {0, 0, 0}, 0, true);
        b = MakeRobot("b", {0, 0, 3});
    });
    h.StepSeconds(0.3f, 0.02f);
    ASSERT_EQ(Target(a).get(), b.hub.get());
    // Switching off does not clear the list. Other combat tests rely on this when they switch
    // sensing off and fill in the target themselves.
    a.sensing->gameObject()->SetActive(false);
    Place(b, kFar);
    h.StepSeconds(0.5f, 0.02f);
    EXPECT_EQ(Target(a).get(), b.hub.get());
}

TEST_F(SensingTest, StartSetsThePlayersConeColourAndTheOpponentsShallowBox) {
    TestRobot player, opponent;
    LoadArena(0, [&] {
        player = MakeRobot("player", {0, 0, 0}, 0, true);
        opponent = MakeRobot("opponent", {10, 0, 0});
    });
    // The sizes are set at start, so one step has to pass before they can be read. The two boxes
    // differ in depth alone, 5 against 0.55.
    h.Step(1);
    EXPECT_EQ(player.sensing->coneMesh->material()->GetColor("_BaseColor"), player.sensing->playerConeColor);
    EXPECT_FLOAT_EQ(player.sensing->nextRefreshDelta, 0.1f);
    EXPECT_EQ(player.sensing->boxCastPos->localScale(), Vector3(4, 2, 5));
    EXPECT_FLOAT_EQ(opponent.sensing->nextRefreshDelta, 0.7f);
    EXPECT_EQ(opponent.sensing->boxCastPos->localScale(), Vector3(4, 2, 0.55f));
}

TEST_F(SensingTest, ToggleFovPicksTheConeShapeAndTheBox) {
    TestRobot player, opponent;
    LoadArena(0, [&] {
        player = MakeRobot("player", {0, 0, 0}, 0, true);
        opponent = MakeRobot("opponent", {10, 0, 0});
    });
    h.Step(1);
    player.sensing->ToggleFOV(false);
    EXPECT_FALSE(player.sensing->triangleFOV->activeSelf());
    EXPECT_TRUE(player.sensing->uFOV->activeSelf());
    EXPECT_EQ(player.sensing->boxCastPos->localScale(), Vector3(0.44f, 0.787f, 1));
    // The U shape has a renderer of its own, so the player's colour has to be applied again on the
    // switch.
    EXPECT_EQ(player.sensing->uFOV->GetComponent<engine::MeshRenderer>()->material()->GetColor("_BaseColor"),
              player.sensing->playerConeColor);

    opponent.sensing->ToggleFOV(false);
    EXPECT_TRUE(opponent.sensing->uFOV->activeSelf());
    EXPECT_EQ(opponent.sensing->boxCastPos->localScale(),
              Vector3(4, 2, 0.55f));  // only the player's box grows

    player.sensing->ToggleFOV(true);
    EXPECT_TRUE(player.sensing->triangleFOV->activeSelf());
    EXPECT_FALSE(player.sensing->uFOV->activeSelf());
    // Switching back uses ToggleFOV's own size for the triangle, not the 4, 2, 5 that start had
    // set.
    EXPECT_EQ(player.sensing->boxCastPos->localScale(), Vector3(0.44f, 0.787f, 0.6523f));
}

}  // namespace
}  // namespace combattest
