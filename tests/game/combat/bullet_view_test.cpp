/*
 * Fires projectiles in a small arena and follows them from launch to their return to the pool.
 * Fire borrows a shot, configures it and lets physics carry it into robots or walls; the checks
 * then read the shot's flags, the robots' health and the pool. A first contact marks a shot as
 * ready for restock and starts a 1.5 second wait, while isImpacted is set just by contacts the
 * shot does not ignore. Range limits, arrows, homing missiles and the claw blade's trigger have
 * cases of their own.
 */
#include "game/combat/bullet_view.h"

#include "game/combat/claw_boost_blade_view.h"

#include "tests/game/combat/combat_fixture.h"

namespace combattest {
namespace {

using game::BulletView;

class BulletViewTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // near and far stand in line ahead of the shooter. Colliders are 0.8 deep, so the
        // shooter's ends at z = 0.4, near's begins at 2.1 and far's at 5.6; a shot fired from z =
        // 1 starts clear of all three.
        LoadArena(0, [this] {
            shooter = MakeRobot("shooter", {0, 0, 0});
            near = MakeRobot("near", {0, 0, 2.5f});
            far = MakeRobot("far", {0, 0, 6}, 180);
            for (TestRobot* r : {&shooter, &near, &far}) r->sensing->gameObject()->SetActive(false);
        });
        shotTemplate = MakeProjectileTemplate();
        h.Step(1);
    }

    // Takes a projectile from the pool and launches it the way the weapons do.
    BulletView* Fire(const Vector3& from, const Vector3& velocity,
                     const std::function<void(BulletView&)>& set = {}) {
        // The pool hands the shot over inactive, so its owner, damage, position and the settings
        // from set are in place before SetActive. isShoot and the velocity follow once it is
        // active.
        GameObject* shot = pool->GetThisBullet(shotTemplate);
        auto* view = shot->GetComponent<BulletView>();
        view->playerCommonView = shooter.hub.get();
        view->damage = 35;
        shot->transform()->SetPosition(from);
        if (set) set(*view);
        shot->SetActive(true);
        view->isShoot = true;
        view->bulletRb->SetVelocity(velocity);
        return view;
    }
    bool InPool(const BulletView* v) const {
        // Looks at the first entry alone, which is enough while a test fires just shotTemplate. A
        // shot must have been fired before, or that entry does not exist.
        for (auto& o : pool->puller[0].objList)
            if (o == v->gameObject()) return true;
        return false;
    }

    TestRobot shooter, near, far;
    GameObject* shotTemplate = nullptr;
};

TEST_F(BulletViewTest, AHitDamagesPushesAndGoesBackToThePool15SecondsAfterFirstContact) {
    BulletView* shot = Fire({0, 1, 1}, {0, 0, 6});
    ASSERT_TRUE(h.StepUntil([&] { return shot->isImpacted; }, 60, 0.02f));
    const double contact = engine::Time::timeAsDouble;
    EXPECT_FLOAT_EQ(near.hub->totalHealth, 65);
    EXPECT_EQ(near.health->attackBy, shooter.hub.get());
    EXPECT_FALSE(shot->bulletRenderer->enabled());
    h.Step(2, 0.02f);
    const Vector3 push = near.ragdollBody->velocity();  // mass 1: the impulse itself
    EXPECT_GT(push.z, 0);  // away from the projectile, growing with the distance between them
    // The shot flies at height 1 and the hips hang at 0.9, so the push points slightly down as
    // well as forward.
    EXPECT_LT(push.y, 0);

    ASSERT_TRUE(h.StepUntil([&] { return !shot->gameObject()->activeSelf(); }, 200, 0.02f));
    EXPECT_NEAR(engine::Time::timeAsDouble - contact, 1.5, 0.05);
    EXPECT_TRUE(InPool(shot));
    EXPECT_FALSE(shot->isShoot);
    EXPECT_FALSE(shot->isImpacted);
    EXPECT_FALSE(shot->playerCommonView);
    EXPECT_TRUE(shot->bulletRenderer->enabled());
    // In 1.5 s at 6 units per second a shot can cover 9 units, enough to reach far, so its full
    // health means something.
    EXPECT_FLOAT_EQ(far.hub->totalHealth, 100);  // it hit once
}

TEST_F(BulletViewTest, AShotAimedAtOneRobotPassesThroughAnotherButItsFirstContactFixesTheReturn) {
    // At 2 units per second the shot touches near at about z = 2 and gets 3 units further in the
    // 1.5 s wait, to z = 5, short of far's collider at 5.6.
    BulletView* shot = Fire({0, 1, 1}, {0, 0, 2}, [&](BulletView& v) { v.targetCommonView = far.hub.get(); });
    ASSERT_TRUE(h.StepUntil([&] { return shot->isReadyForRestock; }, 60, 0.02f));
    const double contact = engine::Time::timeAsDouble;
    ASSERT_TRUE(h.StepUntil([&] { return !shot->gameObject()->activeSelf(); }, 200, 0.02f));
    EXPECT_NEAR(engine::Time::timeAsDouble - contact, 1.5, 0.05);
    EXPECT_FLOAT_EQ(near.hub->totalHealth, 100);
    EXPECT_EQ(near.ragdollBody->velocity(), Vector3::zero());
    EXPECT_FLOAT_EQ(far.hub->totalHealth, 100);  // taken back before it got there
}

TEST_F(BulletViewTest, AShotNeverHitsItsShooter) {
    BulletView* shot = Fire({0, 1, 0}, {0, 0, 0});  // inside the shooter's own collider
    h.Step(5, 0.02f);
    EXPECT_FLOAT_EQ(shooter.hub->totalHealth, 100);
    EXPECT_FALSE(shot->isImpacted);
    EXPECT_TRUE(shot->isReadyForRestock);  // every contact counts toward the return
}

TEST_F(BulletViewTest, ProtectionAbsorbsOrdinaryShotsButNotUndestroyableBeams) {
    struct Case {
        bool shield, boostSpin, undestroyable;
        float healthAfter;
    } cases[] = {{true, false, false, 100}, {false, true, false, 100}, {true, false, true, 65}};
    for (const Case& c : cases) {
        near.hub->totalHealth = 100;
        near.hub->isShieldOn = c.shield;
        near.hub->isShootingBoost = c.boostSpin;
        BulletView* shot =
            Fire({0, 1, 1}, {0, 0, 6}, [&](BulletView& v) { v.isDontDistroy = c.undestroyable; });
        ASSERT_TRUE(h.StepUntil([&] { return shot->isImpacted; }, 60, 0.02f));
        EXPECT_FLOAT_EQ(near.hub->totalHealth, c.healthAfter);
        if (!c.undestroyable) {
            EXPECT_TRUE(shot->bulletRenderer->enabled());  // absorbed shots fly on visibly
            EXPECT_GT(shot->bulletRb->velocity().z, 5);
        }
        shot->gameObject()->SetActive(false);
    }
}

TEST_F(BulletViewTest, RangeRules) {
    // Means that no start point is recorded. A boost shot then falls under the arena limit of 12,
    // which is why the one at x = 12.5 is taken.
    const Vector3 none{-1, -1, -1};
    // With a start point, a boost shot's limit is 4.5 from there and replaces the arena's: 14 to
    // 10 is 4, so that shot stays although 14 is over 12, while -14.5 to -10 is exactly 4.5 and is
    // taken. isDontDistroy lifts the arena limit but not this one: -15 to -10 is 5, so the shot
    // goes.
    struct Case {
        const char* what;
        Vector3 at;
        bool boost, undestroyable;
        Vector3 start;
        bool taken;
    } cases[] = {
        {"inside the arena", {11.9f, 1, 0}, false, false, none, false},
        {"12 from the origin", {12, 0.5f, 0}, false, false, none, true},
        {"undestroyable far out", {20, 1, 0}, false, true, none, false},
        {"boost within 4.5 of its start", {14, 1, 0}, true, false, {10, 1, 0}, false},
        {"boost 4.5 from its start", {0, 1, -14.5f}, true, false, {0, 1, -10}, true},
        {"boost without a start point", {12.5f, 1, 0}, true, false, none, true},
        {"undestroyable boost from its start", {0, 1, -15}, true, true, {0, 1, -10}, true},
    };
    for (const Case& c : cases) {
        BulletView* shot = Fire(c.at, {0, 0, 0}, [&](BulletView& v) {
            v.isThisBoostBullet = c.boost;
            v.isDontDistroy = c.undestroyable;
            v.initialShootPos = c.start;
        });
        h.Step(3, 0.02f);
        EXPECT_EQ(!shot->gameObject()->activeSelf(), c.taken) << c.what;
        shot->gameObject()->SetActive(false);
        shot->initialShootPos = none;
        shot->isThisBoostBullet = shot->isDontDistroy = false;
    }
}

TEST_F(BulletViewTest, SceneryStopsShotsAndTheImpactLayerBlowsUpMissiles) {
    struct Case {
        const char* what;
        int layer;
        bool missile;
        bool impacted;
        bool impactParticle;
    } cases[] = {
        {"a shot on blocking scenery", 10, false, true, false},
        {"a missile on blocking scenery", 10, true, true, false},
        {"a missile on the impact layer", 17, true, true, true},
        {"a shot on the impact layer", 17, false, false, false},
    };
    for (const Case& c : cases) {
        GameObject* wall = GameObject::Create("wall");
        wall->layer = c.layer;
        // The wall spans z = 1.7 to 1.9, between the shot's start at 1 and near's collider from
        // 2.1, so the shot meets it first.
        wall->transform()->SetPosition({0, 1, 1.8f});
        wall->AddComponent<engine::BoxCollider>()->size = {3, 3, 0.2f};
        GameObject* impactObject = GameObject::Create("impact", wall->transform());
        // Off while the particle system is added and set up, so that switching it on with
        // playOnAwake cleared starts nothing. If isPlaying is true later, the shot's contact
        // caused it.
        impactObject->SetActive(false);
        auto* impact = impactObject->AddComponent<engine::ParticleSystem>();
        impact->main.loop = false;
        impact->main.playOnAwake = false;
        impactObject->SetActive(true);
        BulletView* shot = Fire({0, 1, 1}, {0, 0, 6}, [&](BulletView& v) { v.isThisMissile = c.missile; });
        ASSERT_TRUE(h.StepUntil([&] { return shot->isReadyForRestock; }, 60, 0.02f)) << c.what;
        EXPECT_EQ(shot->isImpacted, c.impacted) << c.what;
        EXPECT_EQ(shot->bulletRenderer->enabled(), !c.impacted) << c.what;
        EXPECT_EQ(impact->isPlaying(), c.impactParticle) << c.what;
        // The impact ends the damage, not the movement: half a second at 6 units per second takes
        // the shot from about z = 1.6 to 4.6, past near at 2.5, whose health stays at 100.
        if (c.layer == 10 && !c.missile) {
            h.StepSeconds(0.5f, 0.02f);  // unseen, it flies on through the robot behind the wall
            EXPECT_GT(shot->transform()->position().z, 2.5f);
            EXPECT_FLOAT_EQ(near.hub->totalHealth, 100);
        }
        shot->gameObject()->SetActive(false);
        engine::Destroy(wall);
        h.Step(1, 0.02f);
    }
}

TEST_F(BulletViewTest, AnArrowSticksAndHitsHalfASecondLaterFromTheArenaCentre) {
    GameObject* effect = GameObject::Create("arrowEffect");
    BulletView* shot = Fire({0, 1, 1}, {0, 0, 6}, [&](BulletView& v) {
        v.isThisCrossBowBullet = true;
        v.m_CrossBowArrowParticle = effect;
    });
    h.Step(1, 0.02f);
    EXPECT_FALSE(effect->activeSelf());  // hidden at its first frame
    ASSERT_TRUE(h.StepUntil([&] { return shot->transform()->parent() != nullptr; }, 60, 0.02f));
    EXPECT_EQ(shot->transform()->parent(), near.root->transform());
    EXPECT_TRUE(shot->bulletRb->isKinematic);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(shot->isImpacted);
    // 0.45 s after sticking the damage is still pending; 0.1 s more makes 0.55 s, past the half
    // second.
    h.StepSeconds(0.45f, 0.02f);
    EXPECT_FLOAT_EQ(near.hub->totalHealth, 100);
    h.StepSeconds(0.1f, 0.02f);
    EXPECT_FLOAT_EQ(near.hub->totalHealth, 65);
    EXPECT_TRUE(shot->isImpacted);
    EXPECT_EQ(shot->transform()->parent(), nullptr);
    // For its hit the arrow is detached and moved to the world origin, so it no longer follows
    // near.
    EXPECT_EQ(shot->transform()->position(), Vector3::zero());
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(BulletViewTest, AMissileWhoseTargetDiesIsTakenBack) {
    BulletView* shot = Fire({5, 1, 5}, {0, 0, 0}, [&](BulletView& v) {
        v.isThisMissile = true;
        v.targetCommonView = far.hub.get();
    });
    h.Step(3, 0.02f);
    EXPECT_TRUE(shot->gameObject()->activeSelf());
    EXPECT_GT(shot->directionSpeed, 1);  // steering grows its turn every physics step
    // The target's death ends the flight. directionSpeed and missileTarget are reset with it, so
    // steering from this flight does not carry over to the next use of the pooled object.
    far.hub->isPlayerDead = true;
    h.Step(3, 0.02f);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_EQ(shot->directionSpeed, 1);
    EXPECT_FALSE(shot->missileTarget);
}

TEST_F(BulletViewTest, MissilesFlyAlongTheirNoseAndTurnTowardTheirTarget) {
    BulletView* shot = Fire({-5, 1, 6}, {0, 0, 0}, [&](BulletView& v) {
        v.isThisMissile = true;
        v.targetCommonView = far.hub.get();
    });
    // 1.5 s at this speed is about 7.5 units. Without turning, the missile would go straight along
    // +z from x = -5 and end about 9 units from the target point, so a distance below 3 requires
    // steering.
    shot->missileMoveSpeed = 5;
    h.StepSeconds(1.5f, 0.02f);
    // Started facing +z beside the target; it has turned toward it and closed in.
    EXPECT_LT((shot->transform()->position() - far.hub->targetPoint->position()).magnitude(), 3.f);
}

TEST_F(BulletViewTest, TheClawBladeDeals150OnEveryEntryOfAnOpponentAndSparesThePlayer) {
    TestRobot player = MakeRobot("player", {-6, 0, 0}, 0, true);
    GameObject* blade = GameObject::Create("blade");
    blade->transform()->SetPosition({0, 1, -20});
    auto* trigger = blade->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    auto* view = blade->AddComponent<game::ClawBoostBladeView>();
    view->playerCommonView = player.hub.get();
    // Enough to survive both entries, 1000 - 2 * 150 = 700, where a single one would use up the
    // usual 100.
    near.hub->totalHealth = far.hub->totalHealth = 1000;
    h.Step(1);
    near.health->totalHealthCache = 1000;
    for (int entry = 0; entry < 2; ++entry) {
        blade->transform()->SetPosition(near.root->transform()->position() + Vector3(0, 1, 0));
        h.Step(2, 0.02f);
        // Parked far away between visits, so that the next move is a new entry and not a continued
        // overlap.
        blade->transform()->SetPosition({0, 1, -20});
        h.Step(2, 0.02f);
    }
    EXPECT_FLOAT_EQ(near.hub->totalHealth, 700);
    EXPECT_EQ(near.health->attackBy, player.hub.get());
    blade->transform()->SetPosition(player.root->transform()->position() + Vector3(0, 1, 0));
    h.Step(2, 0.02f);
    EXPECT_FLOAT_EQ(player.hub->totalHealth, 100);
}

}  // namespace
}  // namespace combattest
