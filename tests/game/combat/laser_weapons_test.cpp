// The three laser-family weapons on test robots: set-up, bursts seen as bolts leaving the pool, aim and
// launch, the first level's player damage, and the set-up faults they survive.
#include <functional>
#include <string>

#include "engine/prefs/prefs.h"
#include "game/combat/laser_gun_handler.h"
#include "game/combat/no_position.h"
#include "game/combat/poison_strike_gun_handler.h"
#include "game/combat/si_fi_gun_handler.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/game/combat/launch_watch.h"

namespace combattest {
namespace {

using game::AttackHandler;
using game::CommonView;
using game::GunModule;
using game::GunView;

// What a test needs of a weapon, whichever of the three it is.
struct LaserKind {
    const char* name;
    GunModule kind;
    // Position of the weapon's template in the assembler's weaponList. The test models and bolts
    // carry the same number in their name or tag, which is how a test tells whose they are.
    int listIndex;
    // Adds the weapon to robot r (not initialised).
    std::function<void(TestRobot&)> add;
    std::function<void(TestRobot&)> initialize;
    // The mounted copy, or null while the weapon has none.
    std::function<GunView*(TestRobot&)> model;
    std::function<engine::Transform*(TestRobot&)> muzzle;
    // The weapon's own figure; the attack handler holds another, and the damage test compares
    // both.
    std::function<float(TestRobot&)> damage;
    // The number is handed on as the second argument of Shoot: 1 stands for the first shot of a
    // burst, and the third is the one that ends the attack.
    std::function<void(TestRobot&, CommonView*, int)> shootAt;
    std::function<void(TestRobot&, engine::Transform*, int)> shootPoint;
    // Tells whether the attack handler's slot for this kind of weapon points at the weapon on the
    // same robot.
    std::function<bool(TestRobot&)> inSlot;
};

// Wraps one weapon class in the common LaserKind shape, so the tests can loop over unrelated
// types. The slot is a pointer to the AttackHandler member that should refer to this weapon.
template <class Gun>
LaserKind Kind(const char* name, GunModule kind, int listIndex, engine::Ref<Gun> AttackHandler::*slot) {
    // The weapon is looked up anew at each call, so one table entry serves every robot of every
    // test. It finds nothing until add has run on that robot, and the other functions dereference
    // the result unchecked.
    auto gun = [](TestRobot& r) { return r.root->GetComponent<Gun>(); };
    // The values are matched to the fields of LaserKind by position, so a field added or moved
    // there needs the same change here.
    return {name,
            kind,
            listIndex,
            [](TestRobot& r) { r.root->AddComponent<Gun>(); },
            [gun](TestRobot& r) { gun(r)->InitializeAttackHandler(); },
            [gun](TestRobot& r) { return gun(r)->gView.get(); },
            [gun](TestRobot& r) { return gun(r)->shootPoint.get(); },
            [gun](TestRobot& r) { return gun(r)->gunDamage; },
            [gun](TestRobot& r, CommonView* t, int n) { gun(r)->Shoot(t, n); },
            [gun](TestRobot& r, engine::Transform* t, int n) { gun(r)->Shoot(t, n); },
            [gun, slot](TestRobot& r) { return (r.attack.get()->*slot).get() == gun(r); }};
}

// The laser has to stay first: tests that need just one weapon take kKinds[0], and the set-up
// fault cases damage weaponList[0], which must be the template that same weapon copies.
const LaserKind kKinds[] = {
    Kind<game::LaserGunHandler>("laser", GunModule::laserGun, 0, &AttackHandler::laserGunHandler),
    Kind<game::SiFiGunHandler>("sci-fi", GunModule::sifiGun, 8, &AttackHandler::sifiGunHandler),
    Kind<game::PoisonStrikeGunHandler>("poison", GunModule::poisonStrike, 10,
                                       &AttackHandler::poisonStrikeGunHandler),
};

class LaserWeaponTest : public CombatTest {
protected:
    // A robot whose weapon initialised before its first frame, sensing off (tests set the target list).
    TestRobot Armed(const LaserKind& k, const std::string& name, const Vector3& at, float yaw, bool player) {
        TestRobot r = MakeRobot(name, at, yaw, player);
        // With sensing on, robots nearby could enter or leave the target list and change what the
        // weapon aims at.
        r.sensing->gameObject()->SetActive(false);
        k.add(r);
        // This frame carries out the weapon's own set-up, so the model, the muzzle and the damage
        // can be read once Armed returns. The arena must be loaded before, since the model comes
        // from its assembler.
        h.Step(1);
        return r;
    }
};

TEST_F(LaserWeaponTest, SetUpTakesTheSlotMountsItsOwnModelInTheRightHandAndSetsTheKind) {
    for (const LaserKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        TestRobot r;
        // Each weapon gets a freshly loaded arena, so a model or a bolt left by the previous kind
        // cannot be mistaken for its own.
        LoadArena(0);
        r = Armed(k, "r", {0, 0, 0}, 0, false);
        EXPECT_TRUE(k.inSlot(r));
        EXPECT_EQ(r.hub->thisPlayerGunModule, k.kind);
        EXPECT_TRUE(r.attack->isGunInitialize);
        GunView* model = k.model(r);
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model, assemble->weaponList[k.listIndex].get());  // a copy, not the template
        EXPECT_EQ(model->gameObject()->name, "TestWeapon_" + std::to_string(k.listIndex));
        EXPECT_EQ(model->transform()->parent(), r.hub->rightGunHolderParent.get());
        EXPECT_EQ(model->transform()->localPosition(), Vector3(0, 0, 0));
        // The muzzle must belong to the mounted copy; one taken from the template would not move
        // with the robot's hand.
        EXPECT_EQ(k.muzzle(r), model->shootPoint.get());
        EXPECT_FLOAT_EQ(r.attack->gunDamage, 35);
    }
}

TEST_F(LaserWeaponTest, ASecondInitialisationChangesNothing) {
    for (const LaserKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        TestRobot r;
        LoadArena(0);
        r = Armed(k, "r", {0, 0, 0}, 0, false);
        GunView* model = k.model(r);
        r.attack->deltaTimeCounter = 0.4f;  // a new InitializeGun would zero it
        // 50 is neither of the damages the set-up hands out, 35 and 120, so a second run would
        // overwrite it visibly.
        r.attack->gunDamage = 50;
        k.initialize(r);
        EXPECT_EQ(k.model(r), model);
        // A repeated mount would leave two models in the hand.
        EXPECT_EQ(r.hub->rightGunHolderParent->childCount(), 1);
        EXPECT_FLOAT_EQ(r.attack->deltaTimeCounter, 0.4f);
        EXPECT_FLOAT_EQ(r.attack->gunDamage, 50);
    }
}

TEST_F(LaserWeaponTest, ABurstLaunchesThreeBoltsATenthApartAndTheThirdEndsTheAttack) {
    for (const LaserKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        TestRobot player, target;
        LoadArena(0);
        player = Armed(k, "player", {0, 0, 0}, 0, true);
        target = MakeRobot("target", {0, 0, 8}, 180);
        player.attack->currentTargetCommonView = target.hub.get();
        player.attack->deltaTimeCounter = 1;
        const double start = engine::Time::timeAsDouble;
        player.attack->GetReadyToFire();
        LaunchWatch watch;
        // The window of 0.5 s is longer than the burst of 0.3 s, so a fourth bolt would be caught
        // as well.
        watch.Step(h, 0.5f);
        ASSERT_EQ(watch.launches.size(), 3u);
        for (int n = 0; n < 3; ++n) {
            // Bolts are due 0.1, 0.2 and 0.3 s after the start. The tolerance is just over one
            // frame of 0.01 s, because a launch is only seen when its frame has ended.
            EXPECT_NEAR(watch.launches[n].time - start, 0.1 * (n + 1), 0.011);
            EXPECT_EQ(watch.launches[n].shot->targetCommonView.get(), target.hub.get());
            // The tag shows that the pool handed out this weapon's projectile and not that of
            // another kind.
            EXPECT_EQ(watch.launches[n].shot->gameObject()->tag, "TestBolt_" + std::to_string(k.listIndex));
            // The robot still counts as attacking after bolts 1 and 2 and no longer after bolt 3.
            EXPECT_EQ(watch.launches[n].shooterAttacking, n < 2) << "after bolt " << n + 1;
        }
        // The attack ended at the launch, while the bolts were still in flight.
        EXPECT_TRUE(watch.launches[2].shot->isShoot);
        EXPECT_FALSE(watch.launches[2].shot->isImpacted);
    }
}

TEST_F(LaserWeaponTest, ABoltAimedAtARobotLeavesForWhereItsAimPointIsAtTheFrameEnd) {
    for (const LaserKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        TestRobot shooter, target;
        LoadArena(0);
        shooter = Armed(k, "shooter", {0, 0, 0}, 0, false);
        target = MakeRobot("target", {0, 0, 6}, 180);
        h.Step(1);
        // Worked out before the shot, while the target is still straight ahead. The bolt takes its
        // rotation at the call but its velocity at the end of the frame, so the two are compared
        // with different target positions.
        const engine::Quaternion aimedAtShot = engine::Quaternion::LookRotation(
            target.hub->targetPoint->position() - k.muzzle(shooter)->position());
        k.shootAt(shooter, target.hub.get(), 1);
        // Seen from the shooter's root, moving from (0, 0, 6) to (3, 0, 6) turns the direction by
        // about 27 degrees, far beyond either tolerance, so mixing up the two moments would fail.
        target.root->transform()->SetPosition({3, 0, 6});  // moves before the frame ends
        LaunchWatch watch;
        watch.Step(h, 0.01f);
        ASSERT_EQ(watch.launches.size(), 1u);
        const Launch& bolt = watch.launches[0];
        // Read after the launch, when the target has reached its new place. The speed is 7
        // whatever the distance, as the direction is normalised first.
        const Vector3 expected =
            (target.hub->targetPoint->position() - k.muzzle(shooter)->position()).normalized() * 7.f;
        EXPECT_NEAR((bolt.velocity - expected).magnitude(), 0, 1e-3f);
        EXPECT_LT(engine::Quaternion::Angle(bolt.shot->transform()->rotation(), aimedAtShot), 0.1f);
        EXPECT_EQ(bolt.shot->targetCommonView.get(), target.hub.get());
        EXPECT_FLOAT_EQ(bolt.shot->damage, 35);
        EXPECT_TRUE(bolt.shot->trailRenderer->activeSelf());
        EXPECT_TRUE(shooter.hub->isAttacking == false);  // a first shot leaves the attack as it was
    }
}

TEST_F(LaserWeaponTest, WithoutATargetTheBurstFliesToTheDefaultShootPointAndMayHitAnyone) {
    for (const LaserKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        TestRobot player;
        LoadArena(0);
        // The yaw of 30 keeps the robot's forward direction off the world axes, so a bolt sent
        // along a fixed axis would not match.
        player = Armed(k, "player", {0, 0, 0}, 30, true);
        player.attack->deltaTimeCounter = 1;
        player.attack->GetReadyToFire();
        LaunchWatch watch;
        // Long enough for the bolt due at 0.1 s and too short for the one at 0.2 s.
        watch.Step(h, 0.15f);
        ASSERT_EQ(watch.launches.size(), 1u);
        const Launch& bolt = watch.launches[0];
        // The start position was read after the frame, but travel along the line of flight does
        // not change the direction to the point, so the comparison holds.
        const Vector3 expected =
            (player.hub->defaultShootPoint->position() - bolt.position).normalized() * 7.f;
        EXPECT_NEAR((bolt.velocity - expected).magnitude(), 0, 1e-3f);
        // An empty target means the bolt is not reserved for one robot; the shooter is still
        // recorded on it.
        EXPECT_FALSE(bolt.shot->targetCommonView);
        EXPECT_EQ(bolt.shot->playerCommonView.get(), player.hub.get());
    }
}

TEST_F(LaserWeaponTest, AMuzzleOnItsAimPointLaunchesAStandingBolt) {
    for (const LaserKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        TestRobot r;
        LoadArena(0);
        r = Armed(k, "r", {0, 0, 0}, 0, false);
        GameObject* aim = GameObject::Create("Aim");
        // Aim and muzzle coincide, so the direction has no length. The bolt must still count as
        // launched, with a velocity of exactly zero and not one spoiled by a division by zero.
        aim->transform()->SetPosition(k.muzzle(r)->position());
        k.shootPoint(r, aim->transform(), 1);
        LaunchWatch watch;
        watch.Step(h, 0.01f);
        ASSERT_EQ(watch.launches.size(), 1u);
        EXPECT_EQ(watch.launches[0].velocity, Vector3(0, 0, 0));
    }
}

TEST_F(LaserWeaponTest, TheFirstLevelsPlayerHitsFor120AndEveryoneElseFor35) {
    struct Case {
        int levelNo;
        bool player;
        float damage;
    };
    // A stored level number below 1 is impossible and reads as level 1.
    const Case cases[] = {{1, true, 120}, {1, false, 35}, {2, true, 35}, {0, true, 120}, {5, false, 35}};
    for (const LaserKind& k : kKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + " level " + std::to_string(c.levelNo) +
                         (c.player ? " player" : " opponent"));
            TestRobot r, target;
            engine::Prefs::OpenInMemory();
            // Stored before the arena loads, so anything that reads the level number during
            // loading or weapon set-up gets the value of this case.
            engine::Prefs::SetInt(game::LevelController::LevelNoKey, c.levelNo);
            LoadArena(0);
            r = Armed(k, "r", {0, 0, 0}, 0, c.player);
            target = MakeRobot("target", {0, 0, 6}, 180);
            EXPECT_FLOAT_EQ(k.damage(r), c.damage);
            // The damage is followed along its whole path: the weapon's own figure, the copy in
            // the attack handler and finally the bolt that leaves the pool.
            EXPECT_FLOAT_EQ(r.attack->gunDamage, c.damage);
            k.shootAt(r, target.hub.get(), 1);
            LaunchWatch watch;
            watch.Step(h, 0.01f);
            ASSERT_EQ(watch.launches.size(), 1u);
            EXPECT_FLOAT_EQ(watch.launches[0].shot->damage, c.damage);
        }
}

TEST_F(LaserWeaponTest, ARobotKilledMidBurstFiresNoMore) {
    for (const LaserKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        TestRobot opponent, target;
        LoadArena(0);
        opponent = Armed(k, "opponent", {0, 0, 0}, 0, false);
        target = MakeRobot("target", {0, 0, 8}, 180);
        opponent.attack->currentTargetCommonView = target.hub.get();
        opponent.attack->GetReadyToFire();
        LaunchWatch watch;
        // At 0.12 s the first bolt is out and the second, due at 0.2 s, is still pending, so the
        // kill falls inside the burst.
        watch.Step(h, 0.12f);
        ASSERT_EQ(watch.launches.size(), 1u);
        opponent.health->ReduceHealth(target.hub.get(), 1000, game::kNoPosition, false);
        ASSERT_TRUE(opponent.hub->isPlayerDead);
        // Waits well past the times of bolts 2 and 3; the count has to stay at 1.
        watch.Step(h, 0.5f);
        EXPECT_EQ(watch.launches.size(), 1u);
        EXPECT_FALSE(opponent.attack->isShooting);
    }
}

TEST_F(LaserWeaponTest, ThePlayersRobotWithALiveTargetDoesNotFireOnItsOwn) {
    TestRobot player, target;
    LoadArena(100);
    player = Armed(kKinds[0], "player", {0, 0, 0}, 0, true);
    target = MakeRobot("target", {0, 0, 4}, 180);
    // Filled by hand because Armed switched the sensing off.
    player.hub->opponentsInAttackRangeNew = {target.hub};
    game::GlobalData::isStartMovement = true;
    LaunchWatch watch;
    // Four seconds at 60 frames per second, 240 frames, leave ample time for an automatic shot to
    // show itself.
    watch.Step(h, 4.f, 1.f / 60.f);
    EXPECT_TRUE(watch.launches.empty());
    EXPECT_FALSE(player.hub->isAttacking);
    // The robot did pick up the target, so the absence of bolts is not simply the result of having
    // nothing to shoot at.
    EXPECT_EQ(player.attack->currentTargetCommonView.get(), target.hub.get());  // loaded and aimed
}

TEST_F(LaserWeaponTest, MissingSetUpDataIsLoggedAndTheAttackStillEnds) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        // Each case expects a different text, so a message logged by an earlier case cannot
        // satisfy a later one.
        const char* logged;
    } cases[] = {
        {"no weapon model", [this] { assemble->weaponList[0] = nullptr; }, "shot without a weapon model"},
        {"no projectile template", [this] { assemble->weaponList[0]->buttletObj = nullptr; },
         "no projectile template"},
        {"no muzzle", [this] { assemble->weaponList[0]->shootPoint = nullptr; }, "no muzzle"},
        {"no pool", [this] { engine::Destroy(pool->gameObject()); }, "no projectile pool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestRobot opponent, target;
        engine::Templates::Clear();  // each case breaks a fresh model
        LoadArena(0);
        // The template has to be broken after the load that creates it and before Armed, which
        // copies it into the robot's hand; a later change would not reach the copy.
        c.breakIt();
        opponent = Armed(kKinds[0], "opponent", {0, 0, 0}, 0, false);
        target = MakeRobot("target", {0, 0, 8}, 180);
        opponent.attack->currentTargetCommonView = target.hub.get();
        opponent.attack->GetReadyToFire();
        LaunchWatch watch;
        watch.Step(h, 0.5f);
        EXPECT_TRUE(watch.launches.empty());
        EXPECT_TRUE(h.LogContains(c.logged));
        // The burst must run to its end even though no bolt leaves, because it is the last shot
        // that clears the attacking flag.
        EXPECT_FALSE(opponent.hub->isAttacking);  // not stuck attacking for ever
    }
}

TEST_F(LaserWeaponTest, AWeaponOnARobotWithoutFireControlIsLogged) {
    LoadArena(0);
    GameObject* bare = GameObject::Create("Bare");
    auto* gun = bare->AddComponent<game::LaserGunHandler>();
    h.Step(1);
    // The set-up counts as done although it mounted no model, so a caller cannot take this flag as
    // proof that gView is set.
    EXPECT_TRUE(gun->isInitialize);
    EXPECT_FALSE(gun->gView);
    EXPECT_TRUE(h.LogContains("LaserGunHandler: no fire control"));
    gun->Shoot(bare->transform(), 3);  // does nothing, and does not crash
}

}  // namespace
}  // namespace combattest
