// Boost pickups and the timed shield and speed boosts on test robots: who takes a pickup, how long a boost
// lasts and how a second pickup lengthens it, the shield's effect and protection, and the closing shrink of
// one shield meeting the next.
#include "game/combat/boost_handler.h"

#include <string>

#include "game/combat/laser_gun_handler.h"
#include "tests/game/combat/combat_fixture.h"

namespace combattest {
namespace {

using game::BoostType;

// Gives each test one opponent robot with both boost effects attached and sensing switched off, so
// nothing but the test's own calls and pickups acts on it.
class BoostHandlerTest : public CombatTest {
protected:
    // Also called from inside the table tests to get a new arena and robot for each row, so it
    // must stay repeatable.
    void SetUp() override {
        CombatTest::SetUp();
        LoadArena(0);
        robot = MakeRobot("Robot", {0, 0, 0}, 0);
        robot.sensing->gameObject()->SetActive(false);
        // Attached before the first step, since the hub hides the effects then; added later they
        // would start out visible.
        robot.hub->shieldEffect = GameObject::Create("Shield", robot.root->transform());
        robot.hub->speedEffect = GameObject::Create("Speed", robot.root->transform());
        h.Step(1);  // the hub hides both effects before its first frame
    }

    // A pickup of kind at position: trigger sphere and a glow child.
    engine::Ref<game::BoostHandler> Pickup(BoostType kind, const Vector3& at) {
        GameObject* root = GameObject::Create("Pickup");
        root->transform()->SetPosition(at);
        auto* trigger = root->AddComponent<engine::SphereCollider>();
        // A trigger reports the touch without pushing the robot away. The pickup has no body of
        // its own, so the touch depends on the other side having one.
        trigger->isTrigger = true;
        trigger->radius = 0.5f;
        auto* pickup = root->AddComponent<game::BoostHandler>();
        pickup->thisBoostType = kind;
        auto* glow = GameObject::Create("Glow", root->transform())->AddComponent<engine::ParticleSystem>();
        pickup->boostParticle = glow;
        return pickup;
    }

    TestRobot robot;
};

TEST_F(BoostHandlerTest, ARobotTakesAPickupOfEachKindAndTheKindDecidesTheBoost) {
    // The gun and none rows show that a pickup is used up even when its kind switches on neither
    // shield nor speed.
    struct Case {
        BoostType kind;
        bool shield, speed;
    };
    const Case cases[] = {
        {BoostType::shield, true, false},
        {BoostType::speed, false, true},
        {BoostType::gun, false, false},
        {BoostType::none, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SetUp();
        auto pickup = Pickup(c.kind, {0, 0.9f, 0});
        h.Step(2);
        EXPECT_FALSE(pickup->gameObject()->activeSelf()) << "gone once touched";
        EXPECT_TRUE(pickup->isBoostTaken);
        // Checks the glow's own flag: it is switched off itself, not merely hidden along with its
        // parent.
        EXPECT_FALSE(pickup->boostParticle->gameObject()->activeSelf());
        EXPECT_EQ(robot.hub->isShieldOn, c.shield);
        EXPECT_EQ(robot.hub->shieldEffect->activeSelf(), c.shield);
        EXPECT_EQ(robot.hub->isHiSpeedMode, c.speed);
        EXPECT_EQ(robot.hub->speedEffect->activeSelf(), c.speed);
    }
}

TEST_F(BoostHandlerTest, OnlyARobotOnTheRobotLayerTakesAPickup) {
    auto pickup = Pickup(BoostType::shield, {0, 0.9f, 0});
    robot.root->layer = 0;  // as a dead robot
    h.Step(2);
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    EXPECT_FALSE(robot.hub->isShieldOn);
    // A body on the robot layer without a hub passes through as well.
    GameObject* crate = GameObject::Create("Crate");
    crate->layer = 7;
    crate->transform()->SetPosition({5, 0.9f, 0});
    crate->AddComponent<engine::BoxCollider>();
    // With a body the crate can set off the trigger, so the missing hub is the reason it does not
    // take the pickup. Gravity is off to keep it in place during the steps.
    crate->AddComponent<engine::Rigidbody>()->useGravity = false;
    // The pickup left over from the first half is reused, which works because it was not taken
    // there.
    pickup->transform()->SetPosition({5, 0.9f, 0});
    h.Step(2);
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
}

TEST_F(BoostHandlerTest, ABoostLastsItsTimeAndASecondPickupLengthensIt) {
    struct Case {
        BoostType kind;
        // A pointer to the hub's flag lets one loop time both boosts.
        bool game::CommonView::*flag;
        float secondAt;  // game seconds after the first pickup; < 0 = none
        float lasts;
    };
    // A second pickup at 2 s adds its full 3 s to the time left: 1 + 3 more, ending at 6.
    // Restarting the clock would end it at 5.
    const Case cases[] = {
        {BoostType::shield, &game::CommonView::isShieldOn, -1, 3},
        {BoostType::shield, &game::CommonView::isShieldOn, 2, 6},
        {BoostType::speed, &game::CommonView::isHiSpeedMode, -1, 3},
        {BoostType::speed, &game::CommonView::isHiSpeedMode, 2, 6},
    };
    constexpr float dt = 1.f / 60.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " second at " + std::to_string(c.secondAt));
        SetUp();
        const double start = engine::Time::timeAsDouble;
        robot.hub->GetBoost(c.kind);
        if (c.secondAt >= 0) {
            h.StepSeconds(c.secondAt, dt);
            robot.hub->GetBoost(c.kind);
        }
        // The limit of 800 steps is about 13 s, well above the longest case, so a boost that never
        // ends fails the checks below instead of hanging.
        h.StepUntil([&] { return !(robot.hub.get()->*c.flag); }, 800, dt);
        const double lasted = engine::Time::timeAsDouble - start;
        EXPECT_GE(lasted, c.lasts - 1e-4);
        // The flag is looked at once per frame, so the end can be seen late; two frames are
        // allowed.
        EXPECT_LT(lasted, c.lasts + 2 * dt);
    }
}

TEST_F(BoostHandlerTest, ShieldAndSpeedRunSideBySideAndEndSeparately) {
    robot.hub->GetBoost(BoostType::shield);
    h.StepSeconds(1);
    robot.hub->GetBoost(BoostType::speed);
    // Now at 3.2 s: the shield taken at 0 ended at 3, while the speed taken at 1 runs until 4. The
    // last step goes to 4.2 s, past both.
    h.StepSeconds(2.2f);
    EXPECT_FALSE(robot.hub->isShieldOn);
    EXPECT_TRUE(robot.hub->isHiSpeedMode);
    EXPECT_TRUE(robot.hub->speedEffect->activeSelf());
    h.StepSeconds(1);
    EXPECT_FALSE(robot.hub->isHiSpeedMode);
    EXPECT_FALSE(robot.hub->speedEffect->activeSelf());
}

TEST_F(BoostHandlerTest, TheShieldPopsInOnceAndShrinksAwayAtItsEnd) {
    engine::Transform* bubble = robot.hub->shieldEffect->transform();
    robot.hub->GetBoost(BoostType::shield);
    // Read before any step: the pop-in starts at 0.3 at once and has grown to full size a second
    // later.
    EXPECT_NEAR(bubble->localScale().x, 0.3f, 1e-4f);
    h.StepSeconds(1);
    EXPECT_NEAR(bubble->localScale().x, 1, 1e-3f);
    robot.hub->GetBoost(BoostType::shield);  // lengthens; no second pop-in
    h.Step(1);
    // A second pop-in would have put the scale back near 0.3.
    EXPECT_NEAR(bubble->localScale().x, 1, 1e-3f);
    // Brings the time just past the 6 s of the two pickups. The protection ends there, but the
    // bubble stays visible until its shrink is done.
    h.StepSeconds(5.1f);
    EXPECT_FALSE(robot.hub->isShieldOn);
    EXPECT_TRUE(robot.hub->shieldEffect->activeSelf()) << "still shrinking";
    h.StepSeconds(0.5f);
    EXPECT_FALSE(robot.hub->shieldEffect->activeSelf());
    // The shrink ends at the scale from which the next pop-in starts.
    EXPECT_NEAR(bubble->localScale().x, 0.3f, 1e-4f);
}

// Mend: the closing shrink of one shield does not hide a shield taken again while it runs.
TEST_F(BoostHandlerTest, AShieldTakenDuringTheLastOnesShrinkStaysUp) {
    robot.hub->GetBoost(BoostType::shield);
    ASSERT_TRUE(h.StepUntil([this] { return !robot.hub->isShieldOn; }, 400));
    // Lands in the middle of the shrink, which the test above still finds running about this long
    // after the shield's end.
    h.StepSeconds(0.1f);
    robot.hub->GetBoost(BoostType::shield);
    // Longer than the shrink would have needed, so a leftover one would have hidden the new shield
    // by now.
    h.StepSeconds(1);
    EXPECT_TRUE(robot.hub->isShieldOn);
    EXPECT_TRUE(robot.hub->shieldEffect->activeSelf());
    EXPECT_NEAR(robot.hub->shieldEffect->transform()->localScale().x, 1, 1e-3f);
}

TEST_F(BoostHandlerTest, AShieldedOpponentTakesNothingFromThePlayersBoltsUntilItsShieldEnds) {
    TestRobot player = MakeRobot("Player", {0, 0, -6}, 0, true);
    player.sensing->gameObject()->SetActive(false);
    player.root->AddComponent<game::LaserGunHandler>();
    // Lets the weapon's start run; it is not initialised by hand here.
    h.Step(1);
    robot.hub->GetBoost(BoostType::shield);
    // Fires one full burst. The target is written in by hand because sensing is off, and a counter
    // of 1 exceeds the player's longest reload of 0.7. The 1.5 s cover the burst and the flight
    // over 6 units.
    auto burst = [&] {
        player.attack->currentTargetCommonView = robot.hub;
        player.attack->deltaTimeCounter = 1;
        player.attack->GetReadyToFire();
        h.StepSeconds(1.5f);
    };
    burst();
    EXPECT_FLOAT_EQ(robot.hub->totalHealth, 100);
    // The first burst already took 1.5 s, so this makes 3.1 s since the pickup.
    h.StepSeconds(1.6f);  // past the shield's 3 s
    ASSERT_FALSE(robot.hub->isShieldOn);
    burst();
    // The same burst from the same place now does damage, so the shield was what stopped the first
    // one, not a miss.
    EXPECT_LT(robot.hub->totalHealth, 100);
}

}  // namespace
}  // namespace combattest
