// The shotgun, crossbow, missile pod and the two launchers on test robots: set-up, what a burst launches
// and what ends it, the pellets' boost spread, arrows sticking and pushing, homing missiles, lobbed
// grenades and their blast, the shark spray, and the set-up faults they survive.
#include <functional>
#include <string>

#include "engine/prefs/prefs.h"
#include "game/combat/crossbow_gun_handler.h"
#include "game/combat/granade_launcher_gun_handler.h"
#include "game/combat/missile_gun_handler.h"
#include "game/combat/no_position.h"
#include "game/combat/shark_launcher_gun_handler.h"
#include "game/combat/shot_gun_handler.h"
#include "tests/game/combat/projectile_weapons_fixture.h"

namespace combattest {
namespace {

using game::AttackHandler;
using game::BulletView;
using game::CommonView;
using game::GunModule;
using game::GunView;

// What a table row needs of one weapon.
struct GunKind {
    const char* name;
    GunModule kind;
    // Index into assemble->weaponList, which holds the models that the robots' own copies are made
    // from.
    int listIndex;
    // Chooses the expected parent of the mounted model: the shoulder holder when true, the right
    // hand's holder when false.
    bool onShoulder;
    float damage;            // per projectile of a burst
    float firstLevelPlayer;  // the same for the player's robot on level 1
    int launches;            // flying projectiles of a burst at a robot (grenades are lobbed, not counted)
    float speed;             // their launch speed; 0 for missiles, which fly at their own
    float attackEnds;        // seconds after the attack starts when it is over
    // This and the next two hide the concrete weapon class behind std::function, so one loop can
    // run over weapons whose handler types differ. Kind fills them in; the table rows leave them
    // out.
    std::function<TestRobot(ProjectileWeaponTest&, const std::string&, const Vector3&, bool)> armed;
    std::function<GunView*(TestRobot&)> model;
    std::function<bool(TestRobot&)> inSlot;
};

// Completes a table row for one handler class. The slot is a pointer to the AttackHandler member
// that should refer to this weapon, so inSlot can compare that member with the component found on
// the robot's root.
template <class Gun>
GunKind Kind(GunKind k, engine::Ref<Gun> AttackHandler::*slot) {
    auto gun = [](TestRobot& r) { return r.root->GetComponent<Gun>(); };
    k.armed = [](ProjectileWeaponTest& t, const std::string& name, const Vector3& at, bool player) {
        return t.template Armed<Gun>(name, at, 0, player);
    };
    // The lookup lambda is copied into the closures, because they are called long after Kind has
    // returned. It does not check for a missing component, so model needs a robot that went
    // through armed.
    k.model = [gun](TestRobot& r) { return gun(r)->gView.get(); };
    k.inSlot = [gun, slot](TestRobot& r) { return (r.attack.get()->*slot).get() == gun(r); };
    return k;
}

// Shots 0.1 s apart: the third ends the shotgun's and missile pod's attack at its launch, the crossbow's
// one frame later; the grenade launcher's ends when the grenade of shot 2 lands (0.3 s after the frame's
// end); the shark launcher's at the launch of shot 3. A target-aimed spray fires from all six points.
const GunKind kKinds[] = {
    Kind<game::ShotGunHandler>({"shotgun", GunModule::shotGun, kShotGunModel, false, 35, 35, 3, 8, 0.3f},
                               &AttackHandler::shotGunHanler),
    Kind<game::CrossbowGunHandler>(
        {"crossbow", GunModule::crossbow, kCrossbowModel, false, 35, 120, 3, 7, 0.31f},
        &AttackHandler::crossbowGunHandler),
    Kind<game::MissileGunHandler>(
        {"missile pod", GunModule::missile, kMissileModel, true, 25, 25, 3 * kMissileLaunchPoints, 0, 0.3f},
        &AttackHandler::missileGunHandler),
    Kind<game::GranadeLauncherGunHandler>(
        {"grenade launcher", GunModule::granadeLauncher, kGrenadeModel, false, 1, 1, 6, 8, 0.5f},
        &AttackHandler::granadeLauncherGunHandler),
    Kind<game::SharkLauncherGunHandler>(
        {"shark launcher", GunModule::sharkLauncher, kSharkModel, false, 1, 1, 12, 8, 0.3f},
        &AttackHandler::sharkLauncherGunHandler),
};

TEST_F(ProjectileWeaponTest, SetUpTakesTheSlotMountsTheModelAndSetsKindAndDamage) {
    for (const GunKind& k : kKinds)
        for (int levelNo : {1, 2}) {
            SCOPED_TRACE(std::string(k.name) + " level " + std::to_string(levelNo));
            // A fresh in-memory store keeps the level number of the previous pass out of this one.
            // It has to be filled before Load and the arming, since the expected damage depends on
            // the level.
            engine::Prefs::OpenInMemory();
            engine::Prefs::SetInt(game::LevelController::LevelNoKey, levelNo);
            Load();
            TestRobot r = k.armed(*this, "player", {0, 0, 0}, true);
            EXPECT_TRUE(k.inSlot(r));
            EXPECT_EQ(r.hub->thisPlayerGunModule, k.kind);
            GunView* model = k.model(r);
            ASSERT_NE(model, nullptr);
            // The robot must carry its own copy. Mounting the list entry itself would take the
            // model away from the next robot that wants it.
            EXPECT_NE(model, assemble->weaponList[k.listIndex].get());
            EXPECT_EQ(model->transform()->parent(),
                      k.onShoulder ? r.hub->sholderGunHolderParent.get() : r.hub->rightGunHolderParent.get());
            // The crossbow is the row where the level matters: 120 for the player's robot on level
            // 1, and 35 on level 2. The other rows expect the same damage on both.
            EXPECT_FLOAT_EQ(r.attack->gunDamage, levelNo == 1 ? k.firstLevelPlayer : k.damage);
        }
}

TEST_F(ProjectileWeaponTest, ABurstLaunchesItsProjectilesWithTheirDamageAndSpeedAndEndsWhenItShould) {
    for (const GunKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Load();
        TestRobot shooter = k.armed(*this, "shooter", {0, 0, 0}, true);
        TestRobot target = MakeRobot("target", {0, 0, 4}, 180);
        shooter.attack->currentTargetCommonView = target.hub.get();
        shooter.attack->deltaTimeCounter = 1;
        const double start = engine::Time::timeAsDouble;
        shooter.attack->GetReadyToFire();
        LaunchWatch watch;
        // Stays at -1 until the first frame in which the attack is over. If it never ends, the
        // time check at the bottom fails on the -1.
        double ended = -1;
        // 70 frames of 0.01 s make 0.7 s, past the latest expected end at 0.5 s, so a projectile
        // launched too many would still be counted.
        for (int i = 0; i < 70; ++i) {
            watch.Step(h, 0.01f);
            if (ended < 0 && !shooter.hub->isAttacking) ended = engine::Time::timeAsDouble - start;
        }
        const auto launches = watch.By(shooter.hub.get());
        // The missile pod's count is 3 shots of 3 tubes, 9 in all. A target-aimed spray is 6
        // bullets, so the grenade launcher with one spray gives 6 and the shark launcher with two
        // gives 12.
        EXPECT_EQ(static_cast<int>(launches.size()), k.launches);
        for (const Launch& l : launches) {
            // The velocity was recorded at launch, but shot refers to the live bullet, so its
            // damage and target are read as they stand after the whole run. That is why the target
            // is compared only while isShoot still holds.
            EXPECT_FLOAT_EQ(l.shot->damage, k.firstLevelPlayer);  // the player's robot on level 1
            // Spray bullets from the far launch points leave the arena before the end and are restocked.
            if (l.shot->isShoot) EXPECT_EQ(l.shot->targetCommonView.get(), target.hub.get());
            if (k.speed > 0) EXPECT_NEAR(l.velocity.magnitude(), k.speed, 1e-3f);
        }
        // The tolerance covers two frames of 0.01 s, as the end is noticed only after a step. It
        // is too wide to tell the crossbow's 0.31 from 0.3.
        EXPECT_NEAR(ended, k.attackEnds, 0.025) << "the attack ended " << ended << " s after it began";
    }
}

TEST_F(ProjectileWeaponTest, AShotWithoutTargetOrPointLaunchesNothingAndEndsNothing) {
    Load();
    TestRobot shot = Armed<game::ShotGunHandler>("s", {0, 0, 0});
    TestRobot missile = Armed<game::MissileGunHandler>("m", {3, 0, 0});
    TestRobot grenade = Armed<game::GranadeLauncherGunHandler>("g", {-3, 0, 0});
    for (TestRobot* r : {&shot, &missile, &grenade}) r->hub->isAttacking = true;
    // The casts choose between the overloads for a robot and for a point, which a bare nullptr
    // could not. The shot numbers are the ones whose proper shot would lead to the end of the
    // attack, so a flag that stays up shows that nothing of the shot was carried out.
    shot.root->GetComponent<game::ShotGunHandler>()->Shoot(static_cast<CommonView*>(nullptr), 3);
    missile.root->GetComponent<game::MissileGunHandler>()->Shoot(static_cast<engine::Transform*>(nullptr), 3);
    grenade.root->GetComponent<game::GranadeLauncherGunHandler>()->Shoot(nullptr, 2, false);
    LaunchWatch watch;
    watch.Step(h, 0.5f);
    EXPECT_TRUE(watch.launches.empty());
    for (TestRobot* r : {&shot, &missile, &grenade}) EXPECT_TRUE(r->hub->isAttacking);
}

TEST_F(ProjectileWeaponTest, AShotgunBoostShotSpreadsTwoBoostPelletsThatVanishAtTheirRange) {
    Load();
    // Placed off the centre on purpose: the range is measured from the robot, and at the origin
    // that could not be told apart from a distance to the arena's centre.
    TestRobot r = Armed<game::ShotGunHandler>("player", {1, 0, -2}, 0, true);
    auto* gun = r.root->GetComponent<game::ShotGunHandler>();
    r.attack->ShootBoost();
    LaunchWatch watch;
    watch.Step(h, 0.02f);
    ASSERT_EQ(watch.launches.size(), 2u);
    // One boost shot uses two list entries, one for each boost point, and the counter then names
    // the next unused entry.
    EXPECT_EQ(gun->shotGunBoostBulletCounter, 2);
    for (int i = 0; i < 2; ++i) {
        const Launch& pellet = watch.launches[i];
        EXPECT_EQ(pellet.shot->gameObject(), player->shootGunBoostBulletList[i].get());
        const Vector3 expected = gun->gView->boostShootPointList[i]->forward() * 4.f;
        EXPECT_NEAR((pellet.velocity - expected).magnitude(), 0, 1e-3f);
        EXPECT_FLOAT_EQ(pellet.shot->damage, 300);
        // The start position kept for the range is the robot's own, not the boost point 0.6 ahead
        // of it.
        EXPECT_EQ(pellet.shot->initialShootPos, Vector3(1, 0, -2));
    }
    // The two leave apart: a V of 24 degrees.
    EXPECT_NEAR(Vector3::Angle(watch.launches[0].velocity, watch.launches[1].velocity), 24, 0.1f);
    // 4.5 from the robot's position they are gone, long before the arena's edge.
    h.StepUntil([&] { return !watch.launches[0].shot->gameObject()->activeSelf(); }, 200, 0.01f);
    EXPECT_NEAR((watch.launches[0].shot->transform()->position() - Vector3(1, 0, -2)).magnitude(), 4.5f,
                0.1f);

    // A release rewinds the counter.
    player->mainPlayerCommonView = r.hub.get();
    // The controller has to know the player's robot first, hence the assignment just before; the
    // reset then reaches that robot's gun.
    player->ResetBoostGun();
    EXPECT_EQ(gun->shotGunBoostBulletCounter, 0);
}

TEST_F(ProjectileWeaponTest, AShotgunBoostPastTheEndOfItsListIsLoggedAndFiresWhatThereIs) {
    Load(0, 3);
    TestRobot r = Armed<game::ShotGunHandler>("player", {0, 0, 0}, 0, true);
    r.attack->ShootBoost();
    r.attack->ShootBoost();  // wants entries 2 and 3 of three
    LaunchWatch watch;
    watch.Step(h, 0.05f);
    // The first call takes entries 0 and 1 and the second takes entry 2. The missing entry 3 costs
    // only its own pellet, not the whole shot.
    EXPECT_EQ(watch.launches.size(), 3u);
    EXPECT_TRUE(h.LogContains("the shotgun boost list has no entry 3"));
}

TEST_F(ProjectileWeaponTest, AnArrowSticksInItsVictimRidesAlongAndHitsHalfASecondLaterPushedFromTheCentre) {
    Load();
    TestRobot shooter = Armed<game::CrossbowGunHandler>("shooter", {0, 0, 0});
    TestRobot victim = MakeRobot("victim", {0, 0, 3}, 180);
    victim.ragdollBody->isKinematic = true;  // keeps the push readable as the impulse it got
    auto* gun = shooter.root->GetComponent<game::CrossbowGunHandler>();
    // Calling Shoot directly, without starting an attack, gives exactly one arrow, so the search
    // below for a bullet with isShoot set has a single match.
    gun->Shoot(victim.hub.get(), 1);
    h.Step(1, 0.01f);
    BulletView* arrow = nullptr;
    for (BulletView* v : GameObject::FindObjectsOfType<BulletView>())
        if (v->isShoot) arrow = v;
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->bulletRb->isKinematic);  // a frame at the muzzle before it flies
    h.Step(1, 0.01f);
    EXPECT_FALSE(arrow->bulletRb->isKinematic);
    // A pooled arrow flies without a parent, so gaining one is the sign that it has stuck. The
    // limit of 100 frames is 1 s, ample for about 3 units at speed 7.
    ASSERT_TRUE(h.StepUntil([&] { return arrow->transform()->parent() != nullptr; }, 100, 0.01f));
    EXPECT_EQ(arrow->transform()->parent(), victim.root->transform());
    EXPECT_TRUE(arrow->bulletRb->isKinematic);
    EXPECT_TRUE(arrow->m_CrossBowArrowParticle->activeSelf());
    // Read after the arrow has stuck, so the contact itself is not what the later checks measure.
    const float health = victim.hub->totalHealth;
    const float stuckX = arrow->transform()->position().x;
    victim.root->transform()->SetPosition({2, 0, 3});  // it rides along
    h.Step(1, 0.01f);
    EXPECT_NEAR(arrow->transform()->position().x - stuckX, 2, 0.01f);
    // With the frame above this makes 0.41 s since the arrow stuck, still short of the half
    // second. The 0.12 s that follow bring it to 0.53 s, when the hit must have been dealt.
    h.StepSeconds(0.4f, 0.01f);
    EXPECT_FLOAT_EQ(victim.hub->totalHealth, health);  // not yet
    h.StepSeconds(0.12f, 0.01f);
    EXPECT_FLOAT_EQ(victim.hub->totalHealth, health - 35);
    // The arrow has to leave its victim after the hit; as a child it would go on following the
    // robot and be switched off with it.
    EXPECT_EQ(arrow->transform()->parent(), nullptr);
    EXPECT_FALSE(arrow->m_CrossBowArrowParticle->activeSelf());
}

TEST_F(ProjectileWeaponTest, AnArrowRestockedWhileStuckComesBackFreeAndFliesAgain) {
    Load();
    // The arrow meets a bystander first: that contact fixes its restock 1.5 s later, which falls while
    // it is stuck in the target 1.2 s on, before its late hit.
    TestRobot shooter = Armed<game::CrossbowGunHandler>("shooter", {0, 0, -6});
    TestRobot bystander = MakeRobot("bystander", {0, 0, -4}, 180);
    TestRobot target = MakeRobot("target", {0, 0, 5}, 180);
    auto* gun = shooter.root->GetComponent<game::CrossbowGunHandler>();
    // The timing rests on the distances: about 9 units from bystander to target at speed 7 take
    // some 1.2 to 1.3 s. The late hit would come half a second after that, at about 1.7 s or
    // later, and the restock at 1.5 s gets in first.
    gun->Shoot(target.hub.get(), 1);
    h.Step(2, 0.01f);
    BulletView* arrow = nullptr;
    for (BulletView* v : GameObject::FindObjectsOfType<BulletView>())
        if (v->isShoot) arrow = v;
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return arrow->transform()->parent() != nullptr; }, 200, 0.01f));
    // Taken while the arrow is stuck, so an unchanged value after the restock means that the
    // pending hit was dropped and not merely delayed.
    const float health = target.hub->totalHealth;
    ASSERT_TRUE(h.StepUntil([&] { return !arrow->gameObject()->activeSelf(); }, 100, 0.01f));
    EXPECT_EQ(arrow->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(target.hub->totalHealth, health);  // restocked before its late hit: it dealt nothing

    // The victim falls out of the scene; the pooled arrow still flies.
    target.root->SetActive(false);
    // The earlier target is inactive by now. An arrow still attached to it would be inactive in
    // the hierarchy whatever its own flag said, which is why activeInHierarchy is checked below
    // and not just activeSelf.
    TestRobot next = MakeRobot("next", {3, 0, -6}, 180);
    gun->Shoot(next.hub.get(), 1);
    LaunchWatch watch;
    watch.Step(h, 0.03f);
    ASSERT_EQ(watch.launches.size(), 1u);
    // It must be the very same arrow, or the test would say nothing about reuse.
    EXPECT_EQ(watch.launches[0].shot.get(), arrow);
    EXPECT_TRUE(arrow->gameObject()->activeInHierarchy());
    // Just under the crossbow's launch speed of 7, so a body left kinematic or slowed by its last
    // flight would fail.
    EXPECT_GT(watch.launches[0].velocity.magnitude(), 6.9f);
}

TEST_F(ProjectileWeaponTest, AnArrowStuckFarOutDealsItsLateHitBeforeTheFirstContactsRestock) {
    Load();
    TestRobot shooter = Armed<game::CrossbowGunHandler>("shooter", {0, 0, 10});
    TestRobot victim = MakeRobot("victim", {0, 0, 12.5f}, 180);
    const float health = victim.hub->totalHealth;
    shooter.root->GetComponent<game::CrossbowGunHandler>()->Shoot(victim.hub.get(), 1);
    // At speed 7 the gap of 2.5 takes at most 0.36 s, and the late hit follows half a second
    // later, so 1 s is enough. A restock 1.5 s after the contact is still to come, and the
    // distance from the centre must not bring it forward.
    h.StepSeconds(1.f, 0.01f);
    EXPECT_FLOAT_EQ(victim.hub->totalHealth, health - 35);
}

TEST_F(ProjectileWeaponTest, ACrossbowBoostShotSendsThreeArrowsAtTheDefaultPointOneThenTwo) {
    Load();
    TestRobot r = Armed<game::CrossbowGunHandler>("player", {0, 0, 0}, 0, true);
    // Raised by hand, because the last check needs an attack that a boost shot could wrongly end.
    r.hub->isAttacking = true;
    r.attack->ShootBoost();
    LaunchWatch watch;
    watch.Step(h, 0.1f);
    ASSERT_EQ(watch.launches.size(), 3u);
    // The first arrow leaves in an earlier frame and the other two share a later one, so their
    // recorded times are equal to the last bit.
    EXPECT_LT(watch.launches[0].time, watch.launches[1].time);
    EXPECT_EQ(watch.launches[1].time, watch.launches[2].time);
    for (const Launch& l : watch.launches) {
        // The arrows are aimed at a point, so they carry no target. They are ordinary arrows too:
        // not marked as boost bullets, and with the weapon's own damage in place of the 300 that
        // the shotgun and missile boosts deal.
        EXPECT_FALSE(l.shot->targetCommonView);
        EXPECT_FALSE(l.shot->isThisBoostBullet);
        EXPECT_FLOAT_EQ(l.shot->damage, 120);  // the weapon's own: the player's on level 1
        const Vector3 to = r.hub->defaultShootPoint->position() - l.position;
        EXPECT_LT(Vector3::Angle(l.velocity, to), 2.f);
    }
    EXPECT_TRUE(r.hub->isAttacking);  // shot numbers 1 and 2 end no attack
}

TEST_F(ProjectileWeaponTest, MissilesHomeOnTheirTargetOrKeepTheirHeadingAtAPoint) {
    Load();
    TestRobot pod = Armed<game::MissileGunHandler>("pod", {0, 0, 0});
    TestRobot target = MakeRobot("target", {5, 0, 3}, 0);  // off to the right of the pod's heading
    auto* gun = pod.root->GetComponent<game::MissileGunHandler>();
    const float health = target.hub->totalHealth;
    // One shot fires all three tubes, so a single call gives three missiles.
    gun->Shoot(target.hub.get(), 1);
    LaunchWatch watch;
    watch.Step(h, 0.03f);
    ASSERT_EQ(watch.launches.size(), 3u);
    for (const Launch& l : watch.launches) {
        EXPECT_TRUE(l.shot->isThisMissile);
        EXPECT_LT(Vector3::Angle(l.shot->transform()->forward(), Vector3(0, 0, 1)), 5.f);  // launched ahead
    }
    watch.Step(h, 0.4f);
    for (const Launch& l : watch.launches) {
        const Vector3 to = target.hub->targetPoint->position() - l.shot->transform()->position();
        // The target starts about 59 degrees to the right, atan2(5, 3), and flying straight on
        // would only widen that. An angle below 45 therefore proves that the missile has turned.
        EXPECT_LT(Vector3::Angle(l.shot->transform()->forward(), to), 45.f) << "turning toward the target";
    }
    watch.Step(h, 3.f);
    EXPECT_FLOAT_EQ(target.hub->totalHealth, health - 3 * 25);

    // At a point: no target, the heading stays.
    LaunchWatch straight;
    // The overload for a point gives the missiles nothing to follow, so even after half a second
    // they must still head along +z.
    gun->Shoot(pod.hub->defaultShootPoint.get(), 1);
    straight.Step(h, 0.5f);
    ASSERT_EQ(straight.launches.size(), 3u);
    for (const Launch& l : straight.launches) {
        EXPECT_FALSE(l.shot->targetCommonView);
        EXPECT_LT(Vector3::Angle(l.shot->transform()->forward(), Vector3(0, 0, 1)), 0.5f);
    }
}

TEST_F(ProjectileWeaponTest, BoostMissilesSteerToTheAimPointsAndTheCounterWrapsPast25) {
    struct Case {
        int counterBefore;
        // The counter wraps before it is used, and only when it is past 25. At 25 the shot still
        // takes entries 25, 26 and 27 and leaves 28, so the list needs at least 28 points; Load
        // supplies 30. At 26 the shot starts again from entry 0.
        int firstEntry;
    } cases[] = {{0, 0}, {25, 25}, {26, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counterBefore);
        Load();
        TestRobot r = Armed<game::MissileGunHandler>("player", {0, 0, 0}, 0, true);
        auto* gun = r.root->GetComponent<game::MissileGunHandler>();
        // Set after arming and before the shot, which stands in for the many boost shots that
        // would bring the counter there.
        gun->boostShootCounter = c.counterBefore;
        r.attack->ShootBoost();
        EXPECT_TRUE(gun->isBoostRunning);
        EXPECT_TRUE(player->boostMissileIndicatorPos->activeSelf());
        LaunchWatch watch;
        watch.Step(h, 0.05f);
        ASSERT_EQ(watch.launches.size(), static_cast<size_t>(kMissileLaunchPoints));
        EXPECT_EQ(gun->boostShootCounter, c.firstEntry + kMissileLaunchPoints);
        for (int i = 0; i < kMissileLaunchPoints; ++i) {
            EXPECT_EQ(watch.launches[i].shot->missileTarget.get(),
                      player->missileBoostDefaultPosList[c.firstEntry + i].get());
            EXPECT_FLOAT_EQ(watch.launches[i].shot->damage, 300);
        }
        // The first leaves within the call, the next at that frame's end, the last a frame end later.
        EXPECT_EQ(watch.launches[0].time, watch.launches[1].time);
        EXPECT_GT(watch.launches[2].time, watch.launches[1].time);
        const BulletView& first = *watch.launches[0].shot;
        // Measures how far the first missile points away from its aim point. It works through the
        // live bullet, so each call gives the present angle.
        auto off = [&first] {
            return Vector3::Angle(first.transform()->forward(),
                                  first.missileTarget->position() - first.transform()->position());
        };
        const float before = off();
        watch.Step(h, 0.15f);
        EXPECT_LT(off(), before - 10) << "turning toward its aim point";
        player->mainPlayerCommonView = r.hub.get();
        player->ResetBoostGun();
        EXPECT_EQ(gun->boostShootCounter, 0);
        EXPECT_FALSE(gun->isBoostRunning);
        // Releasing the boost must undo all that the shot set up: the counter, the running flag
        // and the visible marker.
        EXPECT_FALSE(player->boostMissileIndicatorPos->activeSelf());
    }
}

TEST_F(ProjectileWeaponTest, BoostMissilesPastTheEndOfTheAimPointsAreLoggedNotFired) {
    // Only two aim points for three tubes: entries 0 and 1 are fired at, and the third missile
    // asks for entry 2, which is logged and skipped.
    Load(0, 35, 2);
    TestRobot r = Armed<game::MissileGunHandler>("player", {0, 0, 0}, 0, true);
    r.attack->ShootBoost();
    LaunchWatch watch;
    watch.Step(h, 0.1f);
    EXPECT_EQ(watch.launches.size(), 2u);
    EXPECT_TRUE(h.LogContains("the boost aim points has no entry 2"));
}

// Where a grenade of a burst lands, and what it deals.
TEST_F(ProjectileWeaponTest, AGrenadeLandsOnItsLandingPointAndBlowsUpThereOrHitsTheRobotItLandsOn) {
    struct Case {
        const char* what;
        bool atRobot;
        bool high;
    } cases[] = {{"low, no target", false, false}, {"high", false, true}, {"on a robot", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        TestRobot r = Armed<game::GranadeLauncherGunHandler>("r", {0, 0, -3});
        TestRobot victim = MakeRobot("victim", {1, 0, 1}, 180);
        auto* gun = r.root->GetComponent<game::GranadeLauncherGunHandler>();
        // The aim marker began as an inactive child of the gun model. Set-up must hang it on the
        // robot's root and switch it on.
        EXPECT_EQ(gun->gView->seconderyShootTarget->transform()->parent(), r.root->transform());
        EXPECT_TRUE(gun->gView->seconderyShootTarget->activeSelf());
        // In shootPoint the entries 0 to 3 are the spray points, 4 is the low landing and 5 the
        // high one. At a robot the landing is where the robot stands.
        const Vector3 landing =
            c.atRobot ? victim.root->transform()->position() : gun->shootPoint[c.high ? 5 : 4]->position();
        const float health = victim.hub->totalHealth;
        r.hub->isAttacking = true;
        if (c.atRobot)
            gun->Shoot(victim.hub.get(), 2);
        else
            gun->Shoot(r.hub->defaultShootPoint.get(), 2, c.high);
        BulletView* grenade = nullptr;
        h.Step(2, 0.01f);
        for (BulletView* v : GameObject::FindObjectsOfType<BulletView>())
            if (v->isShoot) grenade = v;
        ASSERT_NE(grenade, nullptr);
        EXPECT_FLOAT_EQ(grenade->damage, 300);
        // The high lob takes twice as long as the low one. Two frames have already passed, so the
        // low case is checked at 0.02 + 0.25 = 0.27 s, still in the air, and at 0.33 s, landed.
        const float flight = c.high ? 0.6f : 0.3f;
        h.StepSeconds(flight - 0.05f, 0.01f);
        EXPECT_TRUE(r.hub->isAttacking);  // still in the air
        h.StepSeconds(0.06f, 0.01f);
        EXPECT_FALSE(r.hub->isAttacking);  // landed
        // Landing clears the gun's target along with the attack flag.
        EXPECT_FALSE(gun->currentTargetCommonView);
        if (c.atRobot) {
            EXPECT_TRUE(victim.hub->isPlayerDead);  // 300 is past any robot's health
            EXPECT_LT(victim.hub->totalHealth, health);
            EXPECT_FALSE(grenade->blastParticle->isPlaying());  // it hit in flight: no second blow-up
        } else {
            // The grenade still lies where it came down, so the blast can be placed by its
            // transform.
            EXPECT_NEAR((grenade->transform()->position() - landing).magnitude(), 0, 0.05f);
            EXPECT_TRUE(grenade->blastParticle->isPlaying());
            EXPECT_FLOAT_EQ(victim.hub->totalHealth, health);  // the blast itself deals nothing
        }
    }
}

TEST_F(ProjectileWeaponTest, ARestockedGrenadeLeavesItsFlightBehindAndTheAttackStillEnds) {
    Load();
    // Far out, so the grenade passes 12 from the arena's centre mid-flight and is restocked at once.
    TestRobot r = Armed<game::GranadeLauncherGunHandler>("r", {0, 0, 9});
    auto* gun = r.root->GetComponent<game::GranadeLauncherGunHandler>();
    r.hub->isAttacking = true;
    // The high landing point is 8 ahead of the gun, so from z = 9 the flight would end well past
    // the limit of 12.
    gun->Shoot(r.hub->defaultShootPoint.get(), 2, true);
    h.Step(2, 0.01f);
    BulletView* grenade = nullptr;
    for (BulletView* v : GameObject::FindObjectsOfType<BulletView>())
        if (v->isShoot) grenade = v;
    ASSERT_NE(grenade, nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return !grenade->gameObject()->activeSelf(); }, 60, 0.01f));
    const Vector3 restockedAt = grenade->transform()->position();
    // Longer than the whole high flight of 0.6 s, so a tween left running would have moved the
    // grenade by the end, and an end of the attack timed to the landing is due as well.
    h.StepSeconds(0.7f, 0.01f);
    EXPECT_EQ(grenade->transform()->position(), restockedAt);  // no tween moves it any more
    EXPECT_FALSE(r.hub->isAttacking);
    EXPECT_FALSE(grenade->blastParticle->isPlaying());
}

TEST_F(ProjectileWeaponTest, ASharkBurstWithoutATargetSpraysFourFannedBulletsTwiceAroundAGrenade) {
    Load();
    TestRobot r = Armed<game::SharkLauncherGunHandler>("player", {0, 0, 0}, 0, true);
    TestRobot bystander = MakeRobot("bystander", {0, 0, 3}, 180);
    auto* gun = r.root->GetComponent<game::SharkLauncherGunHandler>();
    r.attack->deltaTimeCounter = 1;
    r.attack->GetReadyToFire();
    LaunchWatch watch;
    // Ends just after shot 3 at 0.3 s, so both sprays and the grenade shot between them lie inside
    // the window.
    watch.Step(h, 0.35f);
    // Without a target only the four spray points fire, and the two landing points behind them in
    // the list are left out: 2 sprays of 4 make 8.
    ASSERT_EQ(watch.launches.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const Launch& l = watch.launches[i];
        EXPECT_FALSE(l.shot->targetCommonView);
        EXPECT_FLOAT_EQ(l.shot->damage, 1);
        // The index modulo 4 matches both sprays to the same points, so launches 0 and 4 leave
        // from point 0. The first two points lean 8 degrees left and right, which gives the 16
        // degrees checked below.
        const Vector3 expected = gun->shootPoint[i % 4]->forward() * 8.f;
        EXPECT_LT(Vector3::Angle(l.velocity, expected), 1.f);
    }
    EXPECT_NEAR(Vector3::Angle(watch.launches[0].velocity, watch.launches[1].velocity), 16, 0.5f);  // fanned
    EXPECT_FALSE(r.hub->isAttacking);  // over at the launch of shot 3
    watch.Step(h, 0.5f);
    EXPECT_LT(bystander.hub->totalHealth, 100);  // anyone but the shooter can be hit
}

TEST_F(ProjectileWeaponTest, ATargetAimedSprayPushesSoftlyButForItsFirstBullet) {
    Load();
    TestRobot r = Armed<game::SharkLauncherGunHandler>("r", {0, 0, 0});
    TestRobot target = MakeRobot("target", {0, 0, 5}, 180);
    r.root->GetComponent<game::SharkLauncherGunHandler>()->Shoot(target.hub.get(), 1);
    LaunchWatch watch;
    watch.Step(h, 0.02f);
    // At a target the spray uses all six entries, landing points included. Only the first bullet
    // pushes with 70 and the other five with 10, so a full spray adds up to 120 and not 420.
    ASSERT_EQ(watch.launches.size(), 6u);
    for (size_t i = 0; i < watch.launches.size(); ++i)
        EXPECT_FLOAT_EQ(watch.launches[i].shot->backForce, i == 0 ? 70 : 10) << "bullet " << i;
}

TEST_F(ProjectileWeaponTest, ALauncherBoostShotSpraysThenLobsALowAndAHighGrenadeTogether) {
    Load();
    TestRobot r = Armed<game::GranadeLauncherGunHandler>("player", {0, 0, 0}, 0, true);
    auto* gun = r.root->GetComponent<game::GranadeLauncherGunHandler>();
    r.attack->ShootBoost();
    LaunchWatch watch;
    watch.Step(h, 0.05f);
    EXPECT_EQ(watch.launches.size(), 4u);
    int grenades = 0;
    // Lobbed grenades are missing from the watch's launches, so they are looked up in the scene.
    // The damage of 300 tells them from the spray bullets, which deal 1.
    for (BulletView* v : GameObject::FindObjectsOfType<BulletView>())
        if (v->isShoot && v->damage == 300) ++grenades;
    EXPECT_EQ(grenades, 2);
    EXPECT_TRUE(gun->toggleBoost);
}

TEST_F(ProjectileWeaponTest, LaunchersWithoutTheirLandingPointsLogAndEndTheAttack) {
    Load();
    // Keeps the four spray points and drops both landing points. It has to come before the arming,
    // which copies the model, and it changes the list entry itself, which is why the templates are
    // cleared at the end.
    assemble->weaponList[kGrenadeModel]->multiShootPoint.resize(4);
    TestRobot r = Armed<game::GranadeLauncherGunHandler>("r", {0, 0, 0});
    r.hub->isAttacking = true;
    r.root->GetComponent<game::GranadeLauncherGunHandler>()->Shoot(r.hub->defaultShootPoint.get(), 2, true);
    h.Step(3, 0.01f);
    EXPECT_TRUE(h.LogContains("the launch points has no entry 5"));
    // No grenade flies, so no landing can end the attack; the failed shot has to do it, or the
    // robot would stay in its attack.
    EXPECT_FALSE(r.hub->isAttacking);
    engine::Templates::Clear();  // the next test builds whole models again
}

TEST_F(ProjectileWeaponTest, AMissilePodWithoutLaunchPointsLogsAndStillEndsItsAttack) {
    Load();
    // Emptied before the arming, so that the robot's copy has no tubes either.
    assemble->weaponList[kMissileModel]->multiShootPoint.clear();
    TestRobot r = Armed<game::MissileGunHandler>("r", {0, 0, 0});
    TestRobot target = MakeRobot("target", {0, 0, 5}, 180);
    r.attack->currentTargetCommonView = target.hub.get();
    r.attack->GetReadyToFire();
    h.StepSeconds(0.5f, 0.01f);
    EXPECT_TRUE(h.LogContains("no launch points"));
    // Even with nothing launched, the burst must run through to its last shot and finish. The half
    // second leaves room beyond the usual 0.3 s.
    EXPECT_FALSE(r.hub->isAttacking);
    engine::Templates::Clear();
}

// The assembly screen's weapon choice arms the robot with the weapon of the kind picked, at once.
TEST_F(ProjectileWeaponTest, PickingAWeaponOnTheAssemblyScreenArmsThatKindAtOnce) {
    for (const GunKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Load();
        // Made without Armed on purpose: the weapon has to come from SetThisWeapon alone. The
        // shoulder holder is still added by hand, because the missile pod is mounted there.
        TestRobot r = MakeRobot("assembly", {0, 0, 0}, 180, true);
        GameObject* shoulder = GameObject::Create("ShoulderGunHolder", r.root->transform());
        r.hub->sholderGunHolderParent = shoulder->transform();
        assemble->robotCView = r.hub.get();
        // The screen passes the kind as a plain int, so the enum value is cast. The robot has to
        // be assigned to robotCView first, as the call names only the weapon.
        assemble->SetThisWeapon(static_cast<int>(k.kind));
        EXPECT_TRUE(k.inSlot(r));  // initialised inside the call, before any frame
        EXPECT_EQ(r.hub->thisPlayerGunModule, k.kind);
        EXPECT_TRUE(r.attack->isGunInitialize);
        EXPECT_FALSE(h.LogContains("no weapon component"));
    }
}

}  // namespace
}  // namespace combattest
