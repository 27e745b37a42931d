/*
 * Tests the attack cycle: the reload counter fills, an opponent waits while it has a target,
 * GetReadyToFire starts the attack, the burst runs and the weapon ends it. Sensing is off on the
 * attacking robots, so tests write targets straight into the hub, and many set deltaTimeCounter by
 * hand to skip the reload. A robot from Armed has no weapon component to end its attack, so
 * isAttacking stays true after the burst; one from WithLaser finishes by itself. Tests that expect
 * the handler to start an attack on its own first set GlobalData::isStartMovement.
 */
#include "game/combat/attack_handler.h"

#include <set>
#include <vector>

#include "game/combat/laser_gun_handler.h"
#include "game/combat/no_position.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/game/combat/launch_watch.h"

namespace combattest {
namespace {

using game::AttackHandler;
using game::GunModule;

class AttackHandlerTest : public CombatTest {
protected:
    // A robot with its weapon initialised after its start step (the weapon's own start comes later). Its
    // sensing is off, so the target list holds what a test puts there.
    TestRobot Armed(const std::string& name, const Vector3& at, float yaw, bool player,
                    GunModule kind = GunModule::laserGun) {
        TestRobot r = MakeRobot(name, at, yaw, player);
        r.sensing->gameObject()->SetActive(false);
        h.Step(1);
        // The 35 is the damage that the first test reads back. The 1.5 is not the reload that
        // results: the tests find values from 0.5 to 1.3.
        r.attack->InitializeGun(1.5f, 35, kind);
        return r;
    }
    // A robot carrying the laser, whose attack ends when the third bolt of its burst leaves.
    TestRobot WithLaser(const std::string& name, const Vector3& at, float yaw, bool player) {
        TestRobot r = MakeRobot(name, at, yaw, player);
        r.sensing->gameObject()->SetActive(false);
        h.Step(1);
        // Initialised by hand so that the robot is armed on return, without another step.
        r.root->AddComponent<game::LaserGunHandler>()->InitializeAttackHandler();
        return r;
    }
};

TEST_F(AttackHandlerTest, FirstReloadFollowsTheDifficulty) {
    // Difficulty 0 gives the short end of the range and 100 the long end, 0.5 to 0.7 for the
    // player and 1.1 to 1.3 for an opponent. At 250 the reload stays at 1.3; continuing the same
    // slope would give 1.6.
    struct Case {
        int difficulty;
        bool player;
        float reload;
    } cases[] = {
        {0, true, 0.5f}, {100, true, 0.7f}, {0, false, 1.1f}, {100, false, 1.3f}, {250, false, 1.3f}};
    for (const Case& c : cases) {
        TestRobot r;
        LoadArena(c.difficulty);
        r = Armed("r", {0, 0, 0}, 0, c.player);
        EXPECT_NEAR(r.attack->currentGunReloadingTime, c.reload, 1e-5f) << c.difficulty << " " << c.player;
        EXPECT_FLOAT_EQ(r.attack->gunDamage, 35);
        EXPECT_EQ(r.hub->thisPlayerGunModule, GunModule::laserGun);
        // The first wait is random whatever the difficulty, so just its bounds can be checked.
        EXPECT_GE(r.attack->waitTime, 0.5f);
        EXPECT_LE(r.attack->waitTime, 3.5f);
        EXPECT_TRUE(r.attack->isGunInitialize);
    }
}

TEST_F(AttackHandlerTest, NextWaitAfterAttackingThePlayerFollowsTheDifficulty) {
    // The wait shrinks as the difficulty grows: 3.5 - 3 * difficulty / 100, so 50 gives 2.
    struct Case {
        int difficulty;
        float wait;
    } cases[] = {{0, 3.5f}, {100, 0.5f}, {50, 2.f}};
    for (const Case& c : cases) {
        TestRobot opponent, player;
        LoadArena(c.difficulty);
        opponent = WithLaser("opponent", {0, 0, 0}, 0, false);
        player = MakeRobot("player", {0, 0, 4}, 180, true);
        opponent.hub->opponentsInAttackRangeNew = {player.hub};
        game::GlobalData::isStartMovement = true;
        // The step count is just a ceiling. The first attack needs a reload of at most 1.3 s and
        // then a random wait of at most 3.5 s, 4.8 s together.
        ASSERT_TRUE(h.StepUntil([&] { return opponent.hub->isAttacking; }, 600));
        // By the time isAttacking is seen, waitTime already holds the wait for the following
        // attack, chosen by the difficulty because the target is the player.
        EXPECT_NEAR(opponent.attack->waitTime, c.wait, 1e-5f) << c.difficulty;
        EXPECT_EQ(opponent.attack->waitCounter, 0);
        EXPECT_EQ(opponent.attack->currentTargetCommonView, player.hub.get());
        EXPECT_GE(opponent.attack->currentGunReloadingTime, 1.1f);  // later reloads: random in [1.1, 1.3]
        EXPECT_LE(opponent.attack->currentGunReloadingTime, 1.3f);
    }
}

TEST_F(AttackHandlerTest, WaitsAfterAttackingAnotherOpponentAreRandom) {
    TestRobot a, b;
    // At difficulty 100 the wait after attacking the player would be a fixed 0.5, so differing
    // values show that another robot as target does not use that rule.
    LoadArena(100);
    a = WithLaser("a", {0, 0, 0}, 0, false);
    b = MakeRobot("b", {0, 0, 4}, 180);
    a.hub->opponentsInAttackRangeNew = {b.hub};
    game::GlobalData::isStartMovement = true;
    std::set<float> waits;
    for (int attack = 0; attack < 4; ++attack) {
        ASSERT_TRUE(h.StepUntil([&] { return a.hub->isAttacking; }, 600));
        waits.insert(a.attack->waitTime);
        EXPECT_GE(a.attack->waitTime, 0.5f);
        EXPECT_LE(a.attack->waitTime, 3.5f);
        // The attack has to end before the next round, or the same attack would be counted again.
        ASSERT_TRUE(h.StepUntil([&] { return !a.hub->isAttacking; }, 60));
    }
    EXPECT_GT(waits.size(), 1u);
}

TEST_F(AttackHandlerTest, AnOpponentWaitsOnlyWhileLoadedWithATarget) {
    TestRobot a, b;
    LoadArena(0);
    a = Armed("a", {0, 0, 0}, 0, false);
    b = MakeRobot("b", {0, 0, 4}, 180);
    // Replaces the random first wait, so the timings below are exact.
    a.attack->waitTime = 1;
    game::GlobalData::isStartMovement = true;
    h.StepSeconds(3);  // reloaded, but nobody in range: the gun stays loaded, the wait does not run
    // The counter stops once it passes the reload time; 0.02 allows for the overshoot of the last
    // step.
    EXPECT_LT(a.attack->deltaTimeCounter, a.attack->currentGunReloadingTime + 0.02f);
    EXPECT_GE(a.attack->deltaTimeCounter, a.attack->currentGunReloadingTime);
    EXPECT_EQ(a.attack->waitCounter, 0);
    EXPECT_FALSE(a.hub->isAttacking);

    a.hub->opponentsInAttackRangeNew = {b.hub};
    // Just short of the 1 s wait. Had the wait been running during the three seconds without a
    // target, the attack would have started at once.
    h.StepSeconds(0.9f);
    EXPECT_FALSE(a.hub->isAttacking);
    EXPECT_TRUE(h.StepUntil([&] { return a.hub->isAttacking; }, 12));
}

TEST_F(AttackHandlerTest, NothingFiresBeforeTheFightStartsOrTheGunIsInitialised) {
    TestRobot a, b;
    LoadArena(100);
    a = MakeRobot("a", {0, 0, 0});
    b = MakeRobot("b", {0, 0, 4}, 180);
    a.sensing->gameObject()->SetActive(false);
    a.hub->opponentsInAttackRangeNew = {b.hub};
    game::GlobalData::isStartMovement = true;
    h.StepSeconds(5);
    EXPECT_FALSE(a.hub->isAttacking);  // no weapon initialised
    // Initialising now removes the first obstacle, so the fight flag is the one thing left that
    // can hold the attack back.
    a.attack->InitializeGun(0, 35, GunModule::laserGun);
    game::GlobalData::isStartMovement = false;
    h.StepSeconds(5);
    EXPECT_FALSE(a.hub->isAttacking);
    // With the flag off even the reload stands still; the gun does not load up before the fight.
    EXPECT_EQ(a.attack->deltaTimeCounter, 0);
}

TEST_F(AttackHandlerTest, ABurstLastsATenthOfASecondPerShotOfItsKind) {
    struct Case {
        GunModule kind;
        int shots;
    } cases[] = {{GunModule::hook, 1},     {GunModule::boomerang, 1},    {GunModule::granadeLauncher, 2},
                 {GunModule::missile, 3},  {GunModule::claws, 3},        {GunModule::crossbow, 3},
                 {GunModule::laserGun, 3}, {GunModule::sharkLauncher, 3}};
    for (const Case& c : cases) {
        TestRobot player;
        LoadArena(0);
        player = Armed("player", {0, 0, 0}, 0, true, c.kind);
        // Above 0.7, the longest reload a player can have, so the gun counts as loaded whichever
        // value was drawn.
        player.attack->deltaTimeCounter = 1;  // loaded
        const double start = engine::Time::timeAsDouble;
        player.attack->GetReadyToFire();
        EXPECT_TRUE(player.hub->isAttacking);
        ASSERT_TRUE(player.attack->isShooting);
        // Steps of 0.01 s are fine enough to tell 0.1, 0.2 and 0.3 s apart; the tolerance of 0.011
        // is one step plus rounding.
        ASSERT_TRUE(h.StepUntil([&] { return !player.attack->isShooting; }, 100, 0.01f));
        EXPECT_NEAR(engine::Time::timeAsDouble - start, 0.1 * c.shots, 0.011) << static_cast<int>(c.kind);
        EXPECT_TRUE(player.hub->isAttacking);  // only the weapon ends the attack
    }
}

TEST_F(AttackHandlerTest, AStartedAttackTriggersShootResetsTheCounterAndDrawsTheNextReload) {
    TestRobot player;
    LoadArena(0);
    player = Armed("player", {0, 0, 0}, 0, true);
    // At difficulty 0 the player's first reload is exactly 0.5, so 0.6 is loaded. The next reload
    // is drawn at random from 0.5 to 0.7.
    player.attack->deltaTimeCounter = 0.6f;
    player.attack->GetReadyToFire();
    // Read with no step in between, before the animator has a chance to use up the trigger.
    EXPECT_TRUE(player.animator->GetBool("Shoot"));
    EXPECT_EQ(player.attack->deltaTimeCounter, 0);
    EXPECT_GE(player.attack->currentGunReloadingTime, 0.5f);
    EXPECT_LE(player.attack->currentGunReloadingTime, 0.7f);
}

TEST_F(AttackHandlerTest, AStartIsRefusedWhileReloadingAttackingOrDead) {
    // The first two rows sit on either side of the player's 0.5 s reload at difficulty 0: reaching
    // it exactly is enough, 0.49 is not.
    struct Case {
        const char* what;
        float counter;
        bool attacking;
        bool dead;
        bool starts;
    } cases[] = {{"loaded", 0.5f, false, false, true},
                 {"reloading", 0.49f, false, false, false},
                 {"attacking", 1, true, false, false},
                 {"dead", 1, false, true, false}};
    for (const Case& c : cases) {
        TestRobot player;
        LoadArena(0);
        // The laser is needed here because the test counts real launches: three bolts for an
        // attack that starts, none for one that is refused.
        player = WithLaser("player", {0, 0, 0}, 0, true);
        player.attack->deltaTimeCounter = c.counter;
        player.hub->isAttacking = c.attacking;
        player.hub->isPlayerDead = c.dead;
        player.attack->GetReadyToFire();
        LaunchWatch watch;
        // Half a second covers the whole burst, which lasts 0.3 s for three shots.
        watch.Step(h, 0.5f);
        EXPECT_EQ(watch.launches.size(), c.starts ? 3u : 0u) << c.what;
    }
}

TEST_F(AttackHandlerTest, ATargetThatNoLongerExistsLeavesThePlayerLoadedAndReloadsAnOpponent) {
    for (bool player : {true, false}) {
        TestRobot r, gone;
        LoadArena(0);
        r = Armed("r", {0, 0, 0}, 0, player);
        gone = MakeRobot("gone", {0, 0, 4}, 180);
        r.attack->deltaTimeCounter = 5;
        // The list keeps its entry after the robot is destroyed, so the handler meets a reference
        // that no longer leads to a hub.
        r.hub->opponentsInAttackRangeNew = {gone.hub};
        engine::Destroy(gone.root.get());
        game::GlobalData::isStartMovement = true;
        h.Step(2);
        // The player's counter is cut back from 5 to half a second past its reload, 0.5 + 0.5 = 1
        // here, so it can still fire at once. An opponent drops to 0 and has to reload.
        const float expected = player ? r.attack->currentGunReloadingTime + 0.5f : 0.f;
        EXPECT_NEAR(r.attack->deltaTimeCounter, expected, 1e-4f) << player;
        EXPECT_FALSE(r.attack->currentTargetCommonView);
    }
}

TEST_F(AttackHandlerTest, AHookShotCountsOnlyWhileTheAttackLasts) {
    TestRobot player;
    LoadArena(0);
    player = Armed("player", {0, 0, 0}, 0, true, GunModule::hook);
    player.attack->deltaTimeCounter = 1;
    player.attack->GetReadyToFire();
    player.hub->isAttacking = false;  // the throw ended before the shot
    // A marker value: a shot that counted would change it. The 0.3 s below outlast the hook's
    // burst of 0.1 s.
    player.attack->deltaTimeCounter = 0.25f;
    h.StepSeconds(0.3f);
    EXPECT_FALSE(player.attack->isShooting);                     // the burst is over
    EXPECT_NEAR(player.attack->deltaTimeCounter, 0.25f, 1e-5f);  // and its shot did not count
}

TEST_F(AttackHandlerTest, TheFinisherKillsThroughTheIntakeAndFlingsTheTarget) {
    TestRobot hooker, target;
    LoadArena(0);
    hooker = Armed("hooker", {0, 0, 0}, 0, false, GunModule::hook);
    target = MakeRobot("target", {0, 0, 1});
    h.Step(1);
    // These two lines set up by hand the state in which the finisher is called: an attack under
    // way with a target held.
    hooker.hub->isAttacking = true;
    hooker.attack->currentTargetCommonView = target.hub.get();
    // Moved away from 1 so that the return to full weight below is a visible change.
    target.hub->currentRagdoll->pinWeight = 0.3f;
    hooker.attack->DoDeadPunch();

    EXPECT_FALSE(hooker.hub->isAttacking);
    EXPECT_TRUE(target.hub->isPlayerDead);
    EXPECT_FLOAT_EQ(target.hub->totalHealth, 0);
    EXPECT_EQ(target.health->attackBy, hooker.hub.get());
    EXPECT_FALSE(target.animator->applyRootMotion);  // a hit without a position
    EXPECT_TRUE(target.body->isKinematic);
    EXPECT_FLOAT_EQ(target.hub->currentRagdoll->pinWeight, 1);
    EXPECT_FLOAT_EQ(target.hub->currentRagdoll->muscleWeight, 1);
    EXPECT_FLOAT_EQ(target.hub->currentRagdoll->mappingWeight, 1);
    // The explosion is detached from the robot, so it is not carried along when the body is flung.
    EXPECT_EQ(target.hub->deadExplosion->transform()->parent(), nullptr);
    // The distance is 1 along +z from an attacker at the origin, so the throw should have reached
    // z = 17 by now.
    h.StepSeconds(1.9f);
    // Thrown along the line from the attacker through the target, to 17 times their distance.
    EXPECT_NEAR(target.root->transform()->position().z, 17, 0.05f);

    // Without a target the finisher only ends the attack.
    hooker.hub->isAttacking = true;
    hooker.attack->currentTargetCommonView = nullptr;
    hooker.attack->DoDeadPunch();
    EXPECT_FALSE(hooker.hub->isAttacking);
}

}  // namespace
}  // namespace combattest
