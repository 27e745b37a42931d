/*
 * Exercises how a robot loses health and dies, mostly through ReduceHealth, which takes the
 * attacker, the damage and the point the hit came from. The fixture loads a victim and a killer
 * facing each other and steps one frame, so every test begins with robots at full health. Tests
 * then apply hits and read the result from the hub, the animator and the body, stepping time where
 * the death clip or a timer has to finish. The last test looks at the hub's choice of landing
 * points for dropped parts.
 */
#include "game/combat/health_handler.h"

#include <cmath>

#include "game/combat/no_position.h"
#include "tests/game/combat/combat_fixture.h"

namespace combattest {
namespace {

class HealthTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        LoadArena(0, [this] {
            victim = MakeRobot("victim", {0, 0, 0});
            killer = MakeRobot("killer", {0, 0, 5}, 180);
        });
        h.Step(1);
    }
    TestRobot victim, killer;
};

TEST_F(HealthTest, TwoHitsOf35LeaveThirtyAndTheThirdKillsAtZero) {
    struct Hit {
        float damage;
        float healthAfter;
        bool dead;
    } hits[] = {{35, 65, false}, {35, 30, false}, {35, 0, true}};
    // Hits add up on one victim: 100 - 35 = 65, then 30, and the third would give -5 but stops at
    // 0 and kills.
    for (const Hit& hit : hits) {
        victim.health->ReduceHealth(killer.hub.get(), hit.damage, {0, 1, 5}, false);
        EXPECT_FLOAT_EQ(victim.hub->totalHealth, hit.healthAfter);
        EXPECT_EQ(victim.hub->isPlayerDead, hit.dead);
        EXPECT_EQ(victim.health->attackBy, killer.hub.get());
    }
}

TEST_F(HealthTest, HealthStaysBetweenZeroAndItsStartValue) {
    // Negative damage would raise 100 to 150; the upper bound keeps it at 100.
    victim.health->ReduceHealth(killer.hub.get(), -50, {0, 1, 5}, false);
    EXPECT_FLOAT_EQ(victim.hub->totalHealth, 100);
    victim.health->ReduceHealth(killer.hub.get(), 300, {0, 1, 5}, false);
    EXPECT_FLOAT_EQ(victim.hub->totalHealth, 0);
    EXPECT_TRUE(victim.hub->isPlayerDead);

    // Later hits still name the attacker but the death runs once.
    TestRobot third = MakeRobot("third", {4, 0, 0});
    // The victim is already dead. A second run of the death would raise the body by another 0.2,
    // to 0.4.
    victim.health->ReduceHealth(third.hub.get(), 10, {4, 1, 0}, false);
    EXPECT_EQ(victim.health->attackBy, third.hub.get());
    EXPECT_NEAR(victim.root->transform()->position().y, 0.2f, 1e-4f);  // raised once, not twice
}

TEST_F(HealthTest, ThePlayersBoostSpinIgnoresHitsEntirely) {
    TestRobot player = MakeRobot("player", {3, 0, 0}, 0, true);
    h.Step(1);
    player.hub->isShootingBoost = true;
    // The damage of 500 would kill five times over. The empty attackBy shows that the hit is
    // dropped before the attacker is even recorded.
    player.health->ReduceHealth(killer.hub.get(), 500, {3, 1, 0}, false);
    EXPECT_FLOAT_EQ(player.hub->totalHealth, 100);
    EXPECT_FALSE(player.health->attackBy);
    // An opponent is not protected by its own flag.
    victim.hub->isShootingBoost = true;
    victim.health->ReduceHealth(killer.hub.get(), 10, {0, 1, 5}, false);
    EXPECT_FLOAT_EQ(victim.hub->totalHealth, 90);
}

TEST_F(HealthTest, AKillWithAndWithoutAPosition) {
    struct Case {
        Vector3 bulletPos;
        bool rootMotionAfter;
        float yawAfter;
    } cases[] = {
        {{15, 1.7f, -5}, true, 45},     // a projectile: the victim turns toward it, pitch and roll kept
        {game::kNoPosition, false, 0},  // a reach weapon or the finisher: root motion off, no turn
    };
    for (const Case& c : cases) {
        TestRobot r = MakeRobot("r", {10, 0, -10});
        h.Step(1);
        // Root motion and a velocity are set first, so that the kill has something to switch off
        // and something to clear.
        r.animator->applyRootMotion = true;
        r.body->SetVelocity({2, 0, 0});
        r.health->ReduceHealth(killer.hub.get(), 100, c.bulletPos, false);

        EXPECT_TRUE(r.hub->isPlayerDead);
        EXPECT_EQ(r.root->layer, 0);
        EXPECT_EQ(r.animator->applyRootMotion, c.rootMotionAfter);
        EXPECT_TRUE(r.animator->GetBool("Dead"));
        EXPECT_EQ(r.body->velocity(), Vector3::zero());
        EXPECT_FALSE(r.sensing->gameObject()->activeSelf());
        EXPECT_NEAR(r.root->transform()->position().y, 0.2f, 1e-4f);
        EXPECT_NEAR(r.root->transform()->eulerAngles().y, c.yawAfter, 1e-3f);
        EXPECT_TRUE(r.hub->deadExplosion->isPlaying());

        engine::GameObject* crack = r.hub->deadCrack.get();
        // The crack mark leaves the robot's hierarchy at death, so hiding the robot later does not
        // hide the mark too. It then grows from scale 0.3 to 2.66 within 0.8 s.
        EXPECT_EQ(crack->transform()->parent(), nullptr);
        EXPECT_TRUE(crack->activeSelf());
        EXPECT_NEAR(crack->transform()->localScale().x, 0.3f, 1e-4f);
        h.StepSeconds(0.8f);
        EXPECT_NEAR(crack->transform()->localScale().x, 2.66f, 1e-3f);
    }
}

TEST_F(HealthTest, TheDeathClipDropsAndHidesTheRobotAndTheCountHidesItOtherwise) {
    // The test clip's "DeadNow" falls 1 s in; a rig whose clips carry no such event is hidden by the 3 s
    // count.
    TestRobot late = MakeRobot("late", {-3, 0, 0});
    // Without a controller no clip plays and no event arrives, which leaves the timed count as the
    // only thing that can hide this robot.
    late.animator->SetController(nullptr);
    h.Step(1);
    victim.health->ReduceHealth(killer.hub.get(), 100, {0, 1, 5}, false);
    late.health->ReduceHealth(killer.hub.get(), 100, {0, 1, 5}, false);
    // Switched on by hand so that the later check proves the drop hides it.
    victim.suitPart->SetActive(true);
    // The checks bracket both moments. At 0.9 s the victim is still shown and at 1.1 s it is gone,
    // the event falling at 1 s; the late robot is shown at 2.9 s and gone at 3.1 s.
    h.StepSeconds(0.9f);
    EXPECT_TRUE(victim.root->activeSelf());
    h.StepSeconds(0.2f);
    EXPECT_FALSE(victim.root->activeSelf());
    EXPECT_TRUE(victim.body->isKinematic);
    EXPECT_FALSE(victim.suitPart->activeSelf());
    h.StepSeconds(1.8f);
    EXPECT_TRUE(late.root->activeSelf());
    h.StepSeconds(0.2f);
    EXPECT_FALSE(late.root->activeSelf());
}

TEST_F(HealthTest, AKillWithoutAnAttackerIsGuarded) {
    victim.health->ReduceHealth(nullptr, 100, game::kNoPosition, false);
    EXPECT_TRUE(victim.hub->isPlayerDead);
    // Called directly instead of waiting for the clip's event. With no attacker there is no
    // receiver, yet the robot must still be hidden.
    victim.hub->UpdateRagdollForDead();  // drop with nobody to send the parts to
    EXPECT_FALSE(victim.root->activeSelf());
}

TEST_F(HealthTest, ThePlayersDeathLosesTheLevel) {
    TestRobot player = MakeRobot("player", {3, 0, 0}, 0, true);
    h.Step(1);
    player.health->ReduceHealth(killer.hub.get(), 100, {3, 1, 5}, false);
    EXPECT_TRUE(game::GlobalData::isGameOver);
    EXPECT_FALSE(game::Controller::self->levelController->isSuccess);
}

TEST_F(HealthTest, DroppedPartsLandOnTheGroundWithinOneUnitOfTheRagdollBody) {
    // The body is placed away from the root and above the ground, so a result around the root or
    // at the body's height would fail.
    victim.ragdollBody->transform()->SetPosition({2, 0.9f, -1});
    int outerHalf = 0;
    for (int i = 0; i < 400; ++i) {
        Vector3 p = victim.hub->GetPosition();
        EXPECT_EQ(p.y, 0);
        const float d = std::hypot(p.x - 2, p.z + 1);
        EXPECT_LE(d, 1.f + 1e-5f);
        // Drawing the radius evenly from 0 to 1 would put only about 29 % of the points beyond
        // 0.707, outside the tolerance of 0.1 around one half. With 400 samples the spread of the
        // share is about 0.025, so the tolerance leaves room for chance.
        outerHalf += d > std::sqrt(0.5f);
    }
    // Even over the disc: the ring outside radius sqrt(1/2) holds half of the points.
    EXPECT_NEAR(outerHalf / 400.f, 0.5f, 0.1f);
}

}  // namespace
}  // namespace combattest
