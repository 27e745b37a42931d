// The hook, claws and boomerang on test robots: set-up, the throw's stretch, the hook's pull and finishing
// punch, the knock-back strike, what ends an attack, the player's stick hold, the boost shots, and the
// faults they must survive (a hold left on a protected victim, a shield raised mid-throw, missing data).
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "engine/physics/box_collider.h"
#include "game/combat/boomerang_gun_handler.h"
#include "game/combat/boomerang_gun_handler_old.h"
#include "game/combat/claw_boost_blade_view.h"
#include "game/combat/claws_gun_handler.h"
#include "game/combat/hook_gun_handler.h"
#include "game/combat/reach_core.h"
#include "game/combat/saw_shooter_gun_handler_old.h"
#include "game/control/input_controller.h"
#include "game/control/player_controller.h"
#include "game/foundation/z_rotation.h"
#include "tests/game/combat/combat_fixture.h"

namespace combattest {
namespace {

using game::AttackHandler;
using game::CommonView;
using game::GunModule;
using game::GunView;

// The robot controller of the reach weapons' models: "punch" is a bool there.
engine::AnimatorControllerPtr ReachController() {
    // Built once and shared by the whole run. The set-up tests compare a robot's controller with
    // this function's result, so it has to hand back the same instance on every call; a fresh
    // controller each time would break those comparisons.
    static const auto c = [] {
        auto c = std::make_shared<engine::AnimatorController>("TestReach");
        for (const char* b : {"Run", "Dead", "boost", "NoWeapon", "punch"}) c->AddBool(b);
        for (const char* t : {"Shoot", "idle"}) c->AddTrigger(t);
        c->AddFloat("hookTime");
        c->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.f, true));
        return c;
    }();
    return c;
}

// A reach weapon model: muzzle, arm (hidden, local z scale 0.1), head at the muzzle, a casing that carries
// the drop collider and a renderer, a flash, one boost point and, for the boomerang, the blade's spinner.
GameObject* MakeReachModel(GunModule kind) {
    // The kind's number goes into the template name, so each kind gets its own model, including
    // the poison-strike one that the older tests ask for.
    const std::string name = "TestReach_" + std::to_string(static_cast<int>(kind));
    // A template already registered under this name is returned as it is. The tree below is
    // therefore built only when the name is missing, and each later arena mounts from the same
    // template.
    if (engine::Templates::Has(name)) return engine::Templates::Get(name);
    GameObject* root = engine::Templates::Create(name);
    auto* view = root->AddComponent<GunView>();
    GameObject* casing = GameObject::Create("Casing", root->transform());
    casing->AddComponent<engine::MeshRenderer>();
    // The collider must sit on the object that has the renderer: the set-up tests reach the
    // renderer through gunCollider and expect it to be switched off once the weapon is mounted.
    view->gunCollider = casing->AddComponent<engine::BoxCollider>();
    GameObject* muzzle = GameObject::Create("ShootPoint", root->transform());
    muzzle->transform()->SetLocalPosition({0, 0, 0.3f});
    view->shootPoint = muzzle->transform();
    GameObject* arm = GameObject::Create("Arm", muzzle->transform());
    // The rest length is 0.1, and the tests read this local z scale as the arm's reach. A value
    // above 1 means a throw is out, and a return to 0.1 means the arm is home.
    arm->transform()->SetLocalScale({1, 1, 0.1f});
    arm->SetActive(false);
    view->buttletObj = arm;
    // The head rests at local zero under the muzzle, so the tests check its return by the length
    // of its local position alone.
    GameObject* head = GameObject::Create("Head", muzzle->transform());
    view->hookObj = head;
    auto* flash = GameObject::Create("Flash", muzzle->transform())->AddComponent<engine::ParticleSystem>();
    flash->main.loop = false;
    flash->main.playOnAwake = false;
    view->flashParticle = flash;
    view->playerAnimator = ReachController();
    GameObject* boostPoint = GameObject::Create("BoostPoint", root->transform());
    boostPoint->transform()->SetLocalPosition({0, 0, 0.6f});
    view->boostShootPointList.push_back(boostPoint->transform());
    // The other kinds leave boomerangRotation unset, so tests must check the kind before touching
    // the spinner.
    if (kind == GunModule::boomerang) {
        auto* spin = GameObject::Create("Blade", head->transform())->AddComponent<game::ZRotation>();
        spin->isSelf = true;
        view->boomerangRotation = spin;
    }
    return root;
}

// What a test needs of a reach weapon, whichever of the three it is.
struct ReachKind {
    // The three handlers are reached here through std::function, not through a common base, which
    // lets one loop run the same test over different component types.
    const char* name;
    GunModule kind;
    std::function<void(TestRobot&)> add;
    std::function<GunView*(TestRobot&)> model;
    std::function<bool(TestRobot&)> aiming;  // isUpdateHookRotation
    // The target the weapon itself holds on to, as opposed to the one Fire sets on the attack
    // handler. Tests expect it to be null again after an attack has closed.
    std::function<CommonView*(TestRobot&)> remembered;
    std::function<void(TestRobot&)> boost;
    std::function<bool(TestRobot&)> inSlot;
};

// Builds the table entry for one handler type. The slot and the boost method come in as member
// pointers because both differ between weapons, while the other fields are reached under the same
// names in all three.
template <class Gun>
ReachKind Kind(const char* name, GunModule kind, engine::Ref<Gun> AttackHandler::*slot,
               void (Gun::*boost)()) {
    // The component is looked up on each call and no robot is stored, so one entry serves any
    // number of robots and arenas. The entry's add must have run on a robot before its other
    // functions are used, as they dereference the result.
    auto gun = [](TestRobot& r) { return r.root->GetComponent<Gun>(); };
    return {name,
            kind,
            [](TestRobot& r) { r.root->AddComponent<Gun>(); },
            [gun](TestRobot& r) { return gun(r)->gView.get(); },
            [gun](TestRobot& r) { return gun(r)->isUpdateHookRotation; },
            [gun](TestRobot& r) { return gun(r)->currentTargetCommonView.get(); },
            [gun, boost](TestRobot& r) { (gun(r)->*boost)(); },
            [gun, slot](TestRobot& r) { return (r.attack.get()->*slot).get() == gun(r); }};
}

const ReachKind kHook = Kind<game::HookGunHandler>("hook", GunModule::hook, &AttackHandler::hookGunHandler,
                                                   &game::HookGunHandler::DoHookGunBoost);
const ReachKind kClaws = Kind<game::ClawsGunHandler>(
    "claws", GunModule::claws, &AttackHandler::clawsGunHandler, &game::ClawsGunHandler::DoClawGunBoost);
const ReachKind kBoomerang =
    Kind<game::BoomerangGunHandler>("boomerang", GunModule::boomerang, &AttackHandler::boomerangGunHandler,
                                    &game::BoomerangGunHandler::DoClawGunBoost);
// Holds copies of the three entries above, so it must stay below them: objects at namespace scope
// in one source file are initialised in the order they are defined.
const ReachKind kKinds[] = {kHook, kClaws, kBoomerang};

// The usual order in a test is Arena, then Armed for the thrower, then Target, then Fire, then
// stepping the harness. Arena comes first because the weapon list has to be filled before a weapon
// looks for its model.
class ReachWeaponTest : public CombatTest {
protected:
    // The arena with reach models in the weapon list (withModels false: none for the reach kinds) and an
    // input controller for the player's holds.
    void Arena(bool withModels = true) {
        LoadArena(0, [this, withModels] {
            // The list keeps the missile pod and the grenade launcher ahead of the claws.
            const std::pair<GunModule, int> entries[] = {
                {GunModule::hook, 2}, {GunModule::claws, 5}, {GunModule::boomerang, 7}};
            // Without models the three entries are written as null and not left alone, so a weapon
            // of these kinds finds nothing to mount. The missing-data test depends on this.
            for (auto [k, index] : entries)
                assemble->weaponList[index] =
                    withModels ? MakeReachModel(k)->GetComponent<GunView>() : nullptr;
        });
        // A new controller is made with every arena, and the global one is pointed at it, so a
        // hold left by an earlier case cannot show up in the next.
        input = GameObject::Create("Input")->AddComponent<game::InputController>();
        game::Controller::self->inputController = input;
    }
    // A robot whose weapon initialised before its first frame, sensing off (tests set targets).
    TestRobot Armed(const ReachKind& k, const std::string& name, const Vector3& at, float yaw, bool player) {
        // The weapon is added after the robot exists but before the step below, so its set-up runs
        // together with the robot's first frame. Sensing goes off before that step too, or it
        // could choose a target of its own.
        TestRobot r = MakeRobot(name, at, yaw, player);
        r.sensing->gameObject()->SetActive(false);
        k.add(r);
        h.Step(1);
        return r;
    }
    // Makes a plain robot with no reach weapon. By default it faces back along z towards a thrower
    // at the origin and has 400 health, enough to outlive one 150-point strike and show 250
    // afterwards.
    TestRobot Target(const Vector3& at, float yaw = 180, bool player = false, float health = 400) {
        TestRobot t = MakeRobot("target", at, yaw, player);
        t.sensing->gameObject()->SetActive(false);
        t.hub->totalHealth = health;  // taken as the full health at the first frame
        h.Step(1);
        return t;
    }
    // Starts an attack of thrower at target (none: at its default shoot point).
    static void Fire(TestRobot& thrower, TestRobot* target) {
        // This must be set before GetReadyToFire, which starts the attack from whatever target the
        // handler holds at that moment.
        thrower.attack->currentTargetCommonView = target ? target->hub.get() : nullptr;
        thrower.attack->deltaTimeCounter = 10;  // loaded
        thrower.attack->GetReadyToFire();
    }
    engine::Ref<game::InputController> input;
};

// Runs on levels 1 and 3 to show that the damage does not depend on the level. The number is
// written to the preferences before the arena loads, so the robots are created under it.
TEST_F(ReachWeaponTest, SetUpTakesTheSlotMountsTheModelInTheLeftHandAndGivesTheRobotItsAnimation) {
    for (const ReachKind& k : kKinds) {
        for (int levelNo : {1, 3}) {
            SCOPED_TRACE(std::string(k.name) + " level " + std::to_string(levelNo));
            engine::Prefs::SetInt(game::LevelController::LevelNoKey, levelNo);
            Arena();
            TestRobot r = Armed(k, "player", {0, 0, 0}, 0, true);
            EXPECT_TRUE(k.inSlot(r));
            EXPECT_EQ(r.hub->thisPlayerGunModule, k.kind);
            GunView* model = k.model(r);
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->transform()->parent(), r.hub->leftGunHolderParent.get());
            EXPECT_FALSE(model->gunCollider->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
            EXPECT_EQ(r.animator->runtimeAnimatorController(), ReachController());
            EXPECT_FLOAT_EQ(r.attack->gunDamage, 120);  // no first-level step: 120 on every level
            // The claws and boomerang sense with the wide U field.
            const bool wide = k.kind != GunModule::hook;
            EXPECT_EQ(r.sensing->uFOV->activeSelf(), wide);
            EXPECT_EQ(r.sensing->triangleFOV->activeSelf(), !wide);
            // The blade must be still until a throw; a later test expects the spinner to be on
            // during the throw and off again at the end.
            if (k.kind == GunModule::boomerang) EXPECT_FALSE(model->boomerangRotation->enabled());
        }
    }
}

// Follows the arm and the head separately. The arm's stretch depends on the thrower's generation,
// while the head is expected at the aim point in all three generations tested.
TEST_F(ReachWeaponTest, TheArmStretchesToTheAimPointInGenerationZeroAndToHalfOfItLater) {
    for (const ReachKind& k : kKinds) {
        for (int generation : {0, 1, 2}) {
            SCOPED_TRACE(std::string(k.name) + " generation " + std::to_string(generation));
            Arena();
            TestRobot thrower = Armed(k, "thrower", {0, 0, 0}, 0, false);
            TestRobot target = Target({0.5f, 0, 5});
            thrower.hub->currentGeneration = generation;
            GunView* model = k.model(thrower);
            // Taken before the shot, from the muzzle to the target's aim point. This is directly
            // comparable with the arm's local z scale: a distance of 5 should show as 5 in
            // generation 0 and as 2.5 in generations 1 and 2.
            const float distance =
                (model->shootPoint->position() - target.hub->targetPoint->position()).magnitude();
            Fire(thrower, &target);
            // The arm goes out and comes back within the loop, so the largest value seen is kept;
            // the scale after the last frame would say nothing about the reach.
            float longest = 0;
            bool headReached = false;
            for (int f = 0; f < 40; ++f) {
                h.Step(1);
                longest = std::max(longest, model->buttletObj->transform()->localScale().z);
                // The point (0.5, 1.1, 5) is the target's aim point, 1.1 above its root at (0.5,
                // 0, 5). The result is accumulated because the head is there only for a moment
                // before it returns.
                headReached |=
                    (model->hookObj->transform()->position() - Vector3(0.5f, 1.1f, 5)).magnitude() < 0.05f;
            }
            EXPECT_NEAR(longest, generation == 0 ? distance : distance / 2, 1e-3f);
            EXPECT_TRUE(headReached);  // the head flies to the aim point in world space
        }
    }
}

// Walks one attack through its stages by elapsed time: 0.47 is just past the landing, 0.72 past
// the arrival, 1.17 past the punch and 1.47 past the closing steps. A change to the hook's timing
// means moving these checks together.
TEST_F(ReachWeaponTest, AHookedRobotIsFrozenPulledInFrontOfTheThrowerAndFinishedByThePunch) {
    Arena();
    // Thrower and victim both stand off the origin along x, so the expected place (2, 0, 0) can
    // only come from the thrower's position plus one unit along its facing.
    TestRobot thrower = Armed(kHook, "thrower", {1, 0, 0}, 90, false);  // facing +x
    // The health is 100, so the finishing punch is enough to kill; with the default 400 the death
    // check below would prove nothing about a single blow of 150.
    TestRobot target = Target({7, 0, 0}, 0, false, 100);
    Fire(thrower, &target);
    h.StepSeconds(0.47f);  // the throw completes at 0.45
    EXPECT_TRUE(target.hub->isAttackPause);
    EXPECT_EQ(kHook.remembered(thrower), target.hub.get());
    h.StepSeconds(0.25f);  // arrived at 0.65: one unit in front of the thrower, the punch wound up
    EXPECT_NEAR((target.root->transform()->position() - Vector3(2, 0, 0)).magnitude(), 0, 0.05f);
    EXPECT_TRUE(thrower.root->GetComponent<game::HookGunHandler>()->isOpponentInClose);
    EXPECT_TRUE(thrower.animator->GetBool("punch"));
    EXPECT_FALSE(target.hub->isPlayerDead);
    h.StepSeconds(0.45f);  // the finishing punch at 1.1
    EXPECT_TRUE(target.hub->isPlayerDead);
    EXPECT_EQ(target.health->attackBy.get(), thrower.hub.get());
    h.StepSeconds(0.3f);  // closing steps at 1.3
    EXPECT_FALSE(thrower.hub->isAttacking);
    EXPECT_FALSE(kHook.aiming(thrower));
    EXPECT_EQ(kHook.remembered(thrower), nullptr);
    EXPECT_FALSE(thrower.animator->GetBool("punch"));
}

// The victim is frozen by the hook but cannot be finished by it, so neither death nor the punch
// ends the hold. The test expects the closing of the attack to release the player all the same.
TEST_F(ReachWeaponTest, AHookedPlayerWhoseBoostSpinIgnoresThePunchIsLetGoWhenTheAttackEnds) {
    Arena();
    TestRobot thrower = Armed(kHook, "thrower", {0, 0, 0}, 0, false);
    TestRobot player = Target({0, 0, 6}, 180, true, 100);
    Fire(thrower, &player);
    h.StepSeconds(0.6f);
    ASSERT_TRUE(player.hub->isAttackPause);
    // Set only after the freeze. Earlier it would count as boosting at the shot, and the player
    // would not have been hooked at all.
    player.hub->isShootingBoost = true;  // the boost spin starts during the pull
    h.StepSeconds(1.0f);
    EXPECT_FALSE(player.hub->isPlayerDead);  // the spin protected it from the punch
    EXPECT_FALSE(thrower.hub->isAttacking);
    EXPECT_FALSE(player.hub->isAttackPause);
    // Target switched this sensing object off, so finding it active shows that the release
    // switched it back on, not merely that nothing touched it.
    EXPECT_TRUE(player.sensing->gameObject()->activeSelf());
    EXPECT_FALSE(player.body->isKinematic);  // free to walk after the spin
}

// Disabling the weapon in mid-pull must free the victim at once: the pause flag is read before any
// further step. Otherwise a robot could stay frozen with nobody left to release it.
TEST_F(ReachWeaponTest, AHookThatStopsMidPullLetsItsVictimGo) {
    Arena();
    TestRobot thrower = Armed(kHook, "thrower", {0, 0, 0}, 0, false);
    TestRobot target = Target({0, 0, 6});
    Fire(thrower, &target);
    h.StepSeconds(0.5f);
    ASSERT_TRUE(target.hub->isAttackPause);
    // Recorded before the weapon is disabled and compared exactly afterwards, so even one more
    // frame of pulling would fail the test.
    const Vector3 at = target.root->transform()->position();
    thrower.root->GetComponent<game::HookGunHandler>()->SetEnabled(false);
    EXPECT_FALSE(target.hub->isAttackPause);
    h.StepSeconds(0.3f);
    EXPECT_EQ(target.root->transform()->position(), at);  // the pull stopped too
}

// The target is open at the shot and shielded at the landing, so the throw goes out but catches
// nothing. The attack still has to close itself, since the steps that follow a successful pull do
// not come.
TEST_F(ReachWeaponTest, AHookThrowThatLandsOnAShieldRaisedMidThrowEndsTheAttack) {
    Arena();
    TestRobot thrower = Armed(kHook, "thrower", {0, 0, 0}, 0, false);
    TestRobot target = Target({0, 0, 6});
    Fire(thrower, &target);
    // A quarter of a second falls inside the hook's 0.45-second throw, after the shot has been
    // accepted and before it lands.
    h.StepSeconds(0.25f);
    target.hub->isShieldOn = true;
    h.StepSeconds(0.7f);
    EXPECT_FALSE(target.hub->isAttackPause);
    EXPECT_FALSE(thrower.hub->isAttacking);
    EXPECT_FALSE(kHook.aiming(thrower));
    EXPECT_EQ(kHook.remembered(thrower), nullptr);
    // The robot can attack again.
    target.hub->isShieldOn = false;
    Fire(thrower, &target);
    EXPECT_TRUE(thrower.hub->isAttacking);
    // The second throw needs more than 0.45 seconds to land, and the freeze then shows that the
    // failed attack left no state behind that blocks a new one.
    h.StepSeconds(0.5f);
    EXPECT_TRUE(target.hub->isAttackPause);
}

// The strike doubles the gap between thrower and target along the line joining them. From 3 units,
// the target at z 4 ends at z 7, which is 6 from the thrower at z 1; from 6 units it ends 12 away.
TEST_F(ReachWeaponTest, ClawsAndBoomerangKnockTheirTargetToTwiceItsDistanceFacingTheThrower) {
    for (const ReachKind& k : {kClaws, kBoomerang}) {
        for (float distance : {3.f, 6.f}) {
            SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(distance));
            Arena();
            // The thrower stands away from the origin so that a knock-back measured from the
            // world's centre, and not from the thrower, would miss the expected place.
            TestRobot thrower = Armed(k, "thrower", {2, 0, 1}, 0, false);
            // With yaw 0 the target looks along +z, away from the thrower. The forward z of -1
            // checked below therefore shows that the strike turned it round.
            TestRobot target = Target({2, 0, 1 + distance}, 0);  // facing away
            Fire(thrower, &target);
            h.StepSeconds(1.5f);
            const Vector3 to = target.root->transform()->position() - Vector3(2, 0, 1);
            EXPECT_NEAR(to.z, 2 * distance, 0.05f);
            EXPECT_NEAR(to.x, 0, 1e-3f);
            EXPECT_NEAR(target.root->transform()->forward().z, -1, 1e-3f);
            // One strike takes 150, so 400 becomes 250. A second hit within the same attack would
            // leave 100.
            EXPECT_FLOAT_EQ(target.hub->totalHealth, 250);
            EXPECT_EQ(target.health->attackBy.get(), thrower.hub.get());
        }
    }
}

// Protection counts at two moments, when the shot is taken and when the throw lands. The open case
// is the control: it shows that the same set-up does touch a target with nothing to protect it.
TEST_F(ReachWeaponTest, ARobotShieldedOrBoostingAtTheShotOrShieldedAtTheLandingIsNotStruck) {
    struct Case {
        const char* what;
        bool shieldAtShot, boostAtShot, shieldAtLanding, struck;
    } cases[] = {
        {"open", false, false, false, true},
        {"shielded at the shot", true, false, false, false},
        {"boosting at the shot", false, true, false, false},
        {"shielded at the landing", false, false, true, false},
    };
    for (const ReachKind& k : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.what);
            Arena();
            TestRobot thrower = Armed(k, "thrower", {0, 0, 0}, 0, false);
            TestRobot target = Target({0, 0, 5}, 180, false, 400);
            target.hub->isShieldOn = c.shieldAtShot;
            target.hub->isShootingBoost = c.boostAtShot;
            Fire(thrower, &target);
            h.StepSeconds(0.22f);  // every kind has thrown by now
            // A shield that was up at the shot stays up, and in the landing case one is raised
            // only now. The boost flag is left as it was set.
            target.hub->isShieldOn = c.shieldAtShot || c.shieldAtLanding;
            h.StepSeconds(2.f);
            // Any one of the three signs counts, because the weapons leave different traces: the
            // hook freezes and drags its victim, while the claws and boomerang damage and move it.
            // The position is compared exactly, so even a small push is noticed.
            const bool touched = target.hub->totalHealth < 400 || target.hub->isAttackPause ||
                                 target.root->transform()->position() != Vector3(0, 0, 5);
            EXPECT_EQ(touched, c.struck);
            // Checked for the protected cases too: a throw that achieves nothing must still hand
            // the attack back, or the robot could not fire again.
            EXPECT_FALSE(thrower.hub->isAttacking);
        }
    }
}

// Checks the rest state after a throw at a robot and after one with no target. The target has 1000
// health so that it outlives the strike and its death plays no part in how the attack ends.
TEST_F(ReachWeaponTest, EveryAttackEndsWithHeadAndArmBackAndNothingLeftAiming) {
    for (const ReachKind& k : kKinds) {
        for (bool atRobot : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (atRobot ? " at a robot" : " at the default point"));
            Arena();
            TestRobot thrower = Armed(k, "thrower", {0, 0, 0}, 0, false);
            TestRobot target = Target({0, 0, 5}, 180, false, 1000);
            Fire(thrower, atRobot ? &target : nullptr);
            bool thrown = false;
            GunView* model = k.model(thrower);
            // Stops at the first frame in which the arm is longer than 1, well above its rest
            // scale of 0.1. That proves a throw took place, so the rest checks below cannot pass
            // on a weapon that never moved, and it catches the spinner while the throw is out.
            for (int f = 0; f < 60 && !thrown; ++f) {
                h.Step(1);
                thrown = model->buttletObj->transform()->localScale().z > 1;
            }
            EXPECT_TRUE(thrown);
            if (k.kind == GunModule::boomerang) EXPECT_TRUE(model->boomerangRotation->enabled());
            h.StepSeconds(2.f);
            EXPECT_FALSE(thrower.hub->isAttacking);
            EXPECT_FALSE(k.aiming(thrower));
            EXPECT_NEAR(model->buttletObj->transform()->localScale().z, 0.1f, 1e-4f);
            EXPECT_NEAR(model->hookObj->transform()->localPosition().magnitude(), 0, 1e-4f);
            if (k.kind == GunModule::boomerang) {
                EXPECT_FALSE(model->boomerangRotation->enabled());
                EXPECT_EQ(k.remembered(thrower), nullptr);
            }
        }
    }
}

// Measures the hold on the player's input from the clock. The release is due at 0.8 seconds for
// claws at a robot and 0.5 without one, and at 0.7 and 0.4 for the boomerang.
TEST_F(ReachWeaponTest, ThePlayersStickIsHeldWhileAClawOrBoomerangThrowRuns) {
    struct Case {
        const ReachKind* kind;
        bool atRobot;
        float releasedAt;  // game seconds after the fire decision: first throwing shot + its hold
    } cases[] = {
        {&kClaws, true, 0.2f + 0.6f},
        {&kClaws, false, 0.2f + 0.3f},
        {&kBoomerang, true, 0.1f + 0.6f},
        {&kBoomerang, false, 0.1f + 0.3f},
    };
    for (const Case& c : cases) {
        // The opponent runs exactly the same throws, but its attacks must not touch the player's
        // stick.
        for (bool player : {true, false}) {
            SCOPED_TRACE(std::string(c.kind->name) + (c.atRobot ? " at a robot" : " at the point") +
                         (player ? ", player" : ", opponent"));
            Arena();
            TestRobot thrower = Armed(*c.kind, "thrower", {0, 0, 0}, 0, player);
            TestRobot target = Target({0, 0, 5}, 180, false, 1000);
            // Read before Fire, so both recorded times count from the decision to fire and not
            // from the first frame after it.
            const double start = engine::Time::timeAsDouble;
            Fire(thrower, c.atRobot ? &target : nullptr);
            // A value of -1 means the event has not been seen. Only the first hold and the first
            // release after it are kept, so a later change of the flag cannot overwrite them.
            double heldFrom = -1, releasedAt = -1;
            for (int f = 0; f < 90; ++f) {
                h.Step(1);
                if (input->isPauseInput && heldFrom < 0) heldFrom = engine::Time::timeAsDouble - start;
                if (!input->isPauseInput && heldFrom >= 0 && releasedAt < 0)
                    releasedAt = engine::Time::timeAsDouble - start;
            }
            if (!player) {
                // Still negative means the input was not paused at the end of any of the 90 steps.
                EXPECT_LT(heldFrom, 0);
                continue;
            }
            EXPECT_GE(heldFrom, 0);
            // The tolerance is 0.025 seconds, because the flag is sampled once per step and so a
            // release is noticed slightly late.
            EXPECT_NEAR(releasedAt, c.releasedAt, 1.5 / 60);
        }
    }
}

// A list of 35 gives both bullets. A list of 1 gives one bullet, and the request for a second is
// logged instead of reading past the end.
TEST_F(ReachWeaponTest, AHookBoostShotLaunchesTwoBulletsStraightAheadAndStopsAtTheEndOfItsList) {
    for (int listSize : {35, 1}) {
        SCOPED_TRACE(listSize);
        Arena();
        auto* player = GameObject::Create("PlayerController")->AddComponent<game::PlayerController>();
        game::Controller::self->playerController = player;
        GameObject* bulletTemplate = MakeProjectileTemplate("HookBoost");
        for (int i = 0; i < listSize; ++i) {
            GameObject* b = engine::Instantiate(bulletTemplate);
            // Pooled bullets wait inactive, so an active one after the boost is one the shot
            // launched.
            b->SetActive(false);
            player->hookBoostBulletList.push_back(b);
        }
        TestRobot robot = Armed(kHook, "player", {0, 0, 0}, 90, true);
        GunView* model = kHook.model(robot);
        // The arm is shown first, since it starts hidden in the model and the check after the
        // boost would otherwise pass by itself.
        model->buttletObj->SetActive(true);
        kHook.boost(robot);
        EXPECT_FALSE(model->buttletObj->activeSelf());  // the chain hides
        h.Step(4);
        const int launched = std::min(listSize, 2);
        for (int i = 0; i < listSize; ++i) {
            auto* view = player->hookBoostBulletList[i]->GetComponent<game::BulletView>();
            if (i >= launched) {
                EXPECT_FALSE(view->gameObject()->activeSelf());
                continue;
            }
            EXPECT_TRUE(view->gameObject()->activeSelf());
            EXPECT_TRUE(view->isShoot);
            EXPECT_FLOAT_EQ(view->damage, 300);
            EXPECT_EQ(view->playerCommonView.get(), robot.hub.get());
            const Vector3 v = view->bulletRb->velocity();
            // The robot has yaw 90 and so faces +x, which puts the whole speed of 4 on x and
            // nothing on z.
            EXPECT_NEAR(v.x, 4, 1e-3f);
            EXPECT_NEAR(v.z, 0, 1e-3f);
        }
        // The counter moves on by the bullets actually launched, 2 or 1. A failed request must not
        // advance it.
        EXPECT_EQ(robot.root->GetComponent<game::HookGunHandler>()->hookBoostCounter, launched);
        EXPECT_EQ(h.LogContains("asked of a list of 1"), listSize == 1);
    }
}

// Follows a blade by elapsed time: up at 0.3 seconds, still in place at 1.8 and gone at 2.4. The
// second boost call comes while it is up and must neither move nor restart it.
TEST_F(ReachWeaponTest, TheBoostBladeRisesUnderTheRobotSizedToItStaysAndSinksOneAtATime) {
    struct Case {
        // The blade takes the robot's scale held between 1 and 1.3: 0.6 is raised to 1, 1.15
        // passes unchanged and 2 is cut to 1.3.
        float robotScale, bladeScale;
    } cases[] = {{0.6f, 1}, {1.15f, 1.15f}, {2, 1.3f}};
    for (const ReachKind& k : {kClaws, kBoomerang}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + " scale " + std::to_string(c.robotScale));
            Arena();
            auto* player = GameObject::Create("PlayerController")->AddComponent<game::PlayerController>();
            game::Controller::self->playerController = player;
            GameObject* blade = GameObject::Create("Blade");
            blade->SetActive(false);
            (k.kind == GunModule::claws ? player->clawBoostBlade : player->boomerangGunBoostBullet) = blade;
            TestRobot robot = Armed(k, "player", {3, 0, -2}, 0, true);
            robot.root->transform()->SetLocalScale({c.robotScale, c.robotScale, c.robotScale});
            k.boost(robot);
            h.StepSeconds(0.3f);
            EXPECT_TRUE(blade->activeSelf());
            EXPECT_NEAR((blade->transform()->position() - Vector3(3, 0, -2)).magnitude(), 0, 1e-3f);
            EXPECT_NEAR(blade->transform()->localScale().x, c.bladeScale, 1e-4f);
            // The robot moves away while the blade is up. The blade must stay at x 3, and the next
            // one must rise at x -4, which shows that the position is read once per boost.
            robot.root->transform()->SetPosition({-4, 0, 4});
            k.boost(robot);  // ignored: a blade is up, and it does not follow the robot
            h.StepSeconds(1.5f);
            EXPECT_NEAR(blade->transform()->position().x, 3, 1e-3f);
            h.StepSeconds(0.6f);
            EXPECT_FALSE(blade->activeSelf());
            k.boost(robot);  // down again: a new one rises where the robot now is
            h.StepSeconds(0.3f);
            EXPECT_NEAR(blade->transform()->position().x, -4, 1e-3f);
        }
    }
}

// With null entries in the weapon list the handlers have no model to move. The attack must still
// run to its close, and no target may be left frozen by a weapon that could not finish its work.
TEST_F(ReachWeaponTest, AReachWeaponWithoutItsModelOrBoostObjectLogsAndStillEndsItsAttacks) {
    for (const ReachKind& k : kKinds) {
        for (bool atRobot : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (atRobot ? " at a robot" : " at the point"));
            Arena(false);
            TestRobot thrower = Armed(k, "player", {0, 0, 0}, 0, true);
            EXPECT_TRUE(h.LogContains("no weapon model"));
            TestRobot target = Target({0, 0, 5});
            Fire(thrower, atRobot ? &target : nullptr);
            h.StepSeconds(1.5f);
            EXPECT_FALSE(thrower.hub->isAttacking);
            EXPECT_FALSE(target.hub->isAttackPause);
            k.boost(thrower);  // no player controller, no pool, no blade
            h.StepSeconds(0.1f);
            // A boost with nothing to launch has to leave a message in the log instead of failing
            // silently or crashing.
            EXPECT_TRUE(h.LogContains("boost"));
        }
    }
}

// Aiming at the arm's own position gives a direction of zero length, from which no rotation
// follows. The first call sets a known pose along +x, and the second must leave it unchanged.
TEST_F(ReachWeaponTest, AnAimOnTheArmItselfKeepsTheLastPose) {
    Arena();
    TestRobot r = Armed(kClaws, "r", {0, 0, 0}, 0, false);
    GunView* model = kClaws.model(r);
    game::reach_core::AimAlong(model, model->buttletObj->transform()->position() + Vector3(1, 0, 0));
    const engine::Quaternion pose = model->buttletObj->transform()->rotation();
    game::reach_core::AimAlong(model, model->buttletObj->transform()->position());
    const engine::Quaternion after = model->buttletObj->transform()->rotation();
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation; their dot product is then -1, not 1.
    EXPECT_NEAR(std::abs(engine::Quaternion::Dot(pose, after)), 1, 1e-5f);
    EXPECT_NEAR((model->hookObj->transform()->forward() - Vector3(1, 0, 0)).magnitude(), 0, 1e-4f);
}

}  // namespace
}  // namespace combattest

namespace combattest {
namespace {

// Places the owner in the middle of the blade, one robot inside its volume and one outside, then
// checks the health of all three after the rise.
TEST_F(ReachWeaponTest, TheRisingBladeHurtsEveryOtherRobotStandingInItOnceAndNeverItsOwner) {
    for (const ReachKind& k : {kClaws, kBoomerang}) {
        SCOPED_TRACE(k.name);
        Arena();
        auto* player = GameObject::Create("PlayerController")->AddComponent<game::PlayerController>();
        game::Controller::self->playerController = player;
        GameObject* blade = GameObject::Create("Blade");
        blade->layer = 0;
        auto* volume = blade->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        // Together with the centre at height 0.7 this covers 2 units to each side and heights from
        // 0 to 1.4. The robot at (1, 0, 1) stands inside it and the one at (6, 0, 0) well outside.
        volume->size = {4, 1.4f, 4};
        volume->center = {0, 0.7f, 0};
        auto* body = blade->AddComponent<engine::Rigidbody>();
        // The body is kinematic and has no gravity, so the physics step neither drops the blade
        // nor pushes it away when it meets a robot.
        body->isKinematic = true;
        body->useGravity = false;
        blade->AddComponent<game::ClawBoostBladeView>();
        blade->SetActive(false);
        (k.kind == GunModule::claws ? player->clawBoostBlade : player->boomerangGunBoostBullet) = blade;
        TestRobot robot = Armed(k, "player", {0, 0, 0}, 0, true);
        // Set to the same 400 as the others, so an unwanted hit on the owner would show as a drop.
        robot.hub->totalHealth = 400;
        player->mainPlayerCommonView = robot.hub;
        TestRobot near = Target({1, 0, 1}, 0, false, 400);
        TestRobot far = Target({6, 0, 0}, 0, false, 400);
        k.boost(robot);
        h.StepSeconds(1.f);
        // A drop of exactly 150 proves a single hit, although the robot stands in the volume for
        // many frames; a second hit would leave 100.
        EXPECT_FLOAT_EQ(near.hub->totalHealth, 250);
        EXPECT_EQ(near.health->attackBy.get(), robot.hub.get());
        EXPECT_FLOAT_EQ(far.hub->totalHealth, 400);
        EXPECT_FLOAT_EQ(robot.hub->totalHealth, 400);
    }
}

}  // namespace
}  // namespace combattest

namespace combattest {
namespace {

// Runs two full spins on one pool. Each takes 34 of the 35 bullets, so if the counter were not
// rewound the second spin would start at index 34 and soon ask past the end.
TEST_F(ReachWeaponTest, AHookSpinFiresThirtyFourBoostBulletsFromItsPoolAndTheRefillRewindsIt) {
    Arena();
    auto* boost = GameObject::Create("PlayerController")->AddComponent<game::PlayerController>();
    game::Controller::self->playerController = boost;
    boost->hookGunBoostBullet = MakeProjectileTemplate("HookBoostBullet");
    boost->hookGunBulletHolder = GameObject::Create("HookHolder")->transform();
    TestRobot player = Armed(kHook, "player", {0, 0, 0}, 0, true);
    boost->mainPlayerCommonView = player.hub;
    // Fills the list from the template and the holder set above, so both must be assigned first,
    // and the weapon must exist for its counter to be rewound.
    boost->ReloadBoostBullet();
    ASSERT_EQ(boost->hookBoostBulletList.size(), 35u);
    // A reference, not a copy: it shows the handler's current value after each spin.
    auto& counter = player.root->GetComponent<game::HookGunHandler>()->hookBoostCounter;
    for (int spin = 1; spin <= 2; ++spin) {
        SCOPED_TRACE(spin);
        // Bullets of the last spin still in flight are not this spin's.
        auto flying = [&] {
            std::set<const game::BulletView*> now;
            for (const auto& b : boost->hookBoostBulletList)
                if (b && b->activeSelf() && b->GetComponent<game::BulletView>()->isShoot)
                    now.insert(b->GetComponent<game::BulletView>());
            return now;
        };
        // Taken just before the spin starts, so bullets still in the air from the previous spin
        // can be left out of the count.
        const std::set<const game::BulletView*> before = flying();
        boost->DoReleaseBoost();
        std::set<const game::BulletView*> fired;
        // Bullets are gathered on every step, since some may have landed before the spin ends. The
        // set keeps each one once, however many frames it is seen flying.
        for (int f = 0; f < 160; ++f) {
            h.Step(1);
            for (const game::BulletView* b : flying())
                if (!before.count(b)) fired.insert(b);
        }
        EXPECT_FALSE(boost->isBoostRunning);
        EXPECT_EQ(fired.size(), 34u);  // two for each of the 17 boost shots
        EXPECT_EQ(counter, 0) << "the refill rewinds the counter";
        EXPECT_FALSE(h.LogContains("asked of a list"));
    }
}

// The older components, beside the weapons they vary, armed with their own reach models.
class OlderReachWeaponTest : public ReachWeaponTest {
protected:
    // The saw's model is added after the base arena has been loaded but before any robot is armed,
    // so it is in the list when the weapon looks for it.
    void OlderArena() {
        Arena();
        assemble->weaponList[10] = MakeReachModel(GunModule::poisonStrike)->GetComponent<GunView>();
    }
    // A shot of thrower's gun at target, the attack flag set as the fire control would.
    template <class Gun>
    static void ShootAt(TestRobot& thrower, TestRobot& target, int shootNum) {
        // Shoot is called directly, without GetReadyToFire, so the flag and the target have to be
        // set here. Without the flag, a check that the attack has ended would pass even if the
        // weapon did nothing.
        thrower.hub->isAttacking = true;
        thrower.attack->currentTargetCommonView = target.hub.get();
        thrower.root->GetComponent<Gun>()->Shoot(target.hub.get(), shootNum);
    }
};

// The kind is announced on the robot and the model is mounted as usual, but all four handler slots
// must stay empty. The older boomerang also keeps the narrow sensing field, where the newer one
// switches to the wide one.
TEST_F(OlderReachWeaponTest, TheOlderWeaponsSetUpLikeTheirCounterpartsButTakeNoSlot) {
    struct Case {
        const char* name;
        GunModule kind;
        std::function<void(TestRobot&)> add;
        std::function<GunView*(TestRobot&)> model;
        bool wideSensing;
    } cases[] = {
        {"boomerang old", GunModule::boomerang,
         [](TestRobot& r) { r.root->AddComponent<game::BoomerangGunHandler_OLD>(); },
         [](TestRobot& r) { return r.root->GetComponent<game::BoomerangGunHandler_OLD>()->gView.get(); },
         false},
        {"saw shooter old", GunModule::poisonStrike,
         [](TestRobot& r) { r.root->AddComponent<game::SawShooterGunHandler_Old>(); },
         [](TestRobot& r) { return r.root->GetComponent<game::SawShooterGunHandler_Old>()->gView.get(); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OlderArena();
        TestRobot r = MakeRobot("robot", {0, 0, 0}, 0, false);
        c.add(r);
        h.Step(1);
        EXPECT_EQ(r.hub->thisPlayerGunModule, c.kind);
        EXPECT_FALSE(r.attack->hookGunHandler || r.attack->clawsGunHandler || r.attack->boomerangGunHandler ||
                     r.attack->poisonStrikeGunHandler);
        GunView* model = c.model(r);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->transform()->parent(), r.hub->leftGunHolderParent.get());
        EXPECT_FALSE(model->gunCollider->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
        EXPECT_EQ(r.animator->runtimeAnimatorController(), ReachController());
        EXPECT_EQ(r.sensing->uFOV->activeSelf(), c.wideSensing);
    }
}

// The hook is the control case: the same thrower, target and shot number must give a pull and a
// kill there, and neither with the older boomerang.
TEST_F(OlderReachWeaponTest, TheOlderBoomerangSpinsOutEndsAtOnceAndNeverPullsWhereTheHookDoes) {
    struct Case {
        const char* name;
        std::function<void(TestRobot&)> add;
        std::function<void(TestRobot&, TestRobot&)> shoot;
        std::function<GunView*(TestRobot&)> model;
        bool attackingAfterShot, spins, pulledAndPunched;
        // The older boomerang's chain reaches half the distance even in generation 0, where the
        // three newer weapons stretch the whole way.
        float chainShare;  // of the muzzle-to-aim distance, generation 0
    } cases[] = {
        {"hook", [](TestRobot& r) { r.root->AddComponent<game::HookGunHandler>(); },
         [](TestRobot& a, TestRobot& b) { ShootAt<game::HookGunHandler>(a, b, 1); },
         [](TestRobot& r) { return r.root->GetComponent<game::HookGunHandler>()->gView.get(); }, true, false,
         true, 1.f},
        {"boomerang old", [](TestRobot& r) { r.root->AddComponent<game::BoomerangGunHandler_OLD>(); },
         [](TestRobot& a, TestRobot& b) { ShootAt<game::BoomerangGunHandler_OLD>(a, b, 1); },
         [](TestRobot& r) { return r.root->GetComponent<game::BoomerangGunHandler_OLD>()->gView.get(); },
         false, true, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OlderArena();
        TestRobot thrower = MakeRobot("thrower", {1, 0, 0}, 90, false);  // facing +x
        thrower.sensing->gameObject()->SetActive(false);
        c.add(thrower);
        h.Step(1);
        TestRobot target = Target({7, 0, 0}, 0, false, 100);
        GunView* model = c.model(thrower);
        const float distance =
            (model->shootPoint->position() - target.hub->targetPoint->position()).magnitude();
        c.shoot(thrower, target);
        // Read before any step, so for the older boomerang the attack must end inside the Shoot
        // call itself.
        EXPECT_EQ(thrower.hub->isAttacking, c.attackingAfterShot);
        float longest = 0;
        // Exactly 12 steps: the head angle checked after this loop belongs to that moment, so
        // changing the count or the step length changes the value to expect.
        for (int f = 0; f < 12; ++f) {
            h.Step(1);
            longest = std::max(longest, model->buttletObj->transform()->localScale().z);
        }
        EXPECT_EQ(std::abs(model->hookObj->transform()->eulerAngles().x - 19.295206f) < 0.01f, c.spins);
        // The remaining steps let the hook pull, punch and close. The longest stretch is carried
        // over from the first loop, so the maximum covers all 102 frames.
        for (int f = 0; f < 90; ++f) {
            h.Step(1);
            longest = std::max(longest, model->buttletObj->transform()->localScale().z);
        }
        EXPECT_NEAR(longest, distance * c.chainShare, 1e-3f);
        EXPECT_EQ(target.hub->isPlayerDead, c.pulledAndPunched);
        const Vector3 at = target.root->transform()->position();
        // The hook drags its target from x 7 to about x 2, some 5 units, so a limit of 1 clearly
        // separates a pull from none.
        EXPECT_EQ((at - Vector3(7, 0, 0)).magnitude() > 1, c.pulledAndPunched);
        EXPECT_FALSE(target.hub->isAttackPause);
        EXPECT_FALSE(thrower.hub->isAttacking);
    }
}

// The claws serve as the control case. Both weapons must end with the same knock-back and damage,
// and differ in whether the arm shows and whether the struck robot is frozen meanwhile.
TEST_F(OlderReachWeaponTest, TheOlderSawHidesItsArmFreezesWhatItStrikesAndSnapsItsHeadHome) {
    struct Case {
        const char* name;
        std::function<void(TestRobot&)> add;
        std::function<void(TestRobot&, TestRobot&, int)> shoot;
        std::function<GunView*(TestRobot&)> model;
        bool armShown, frozenOnStrike;
    } cases[] = {
        {"claws", [](TestRobot& r) { r.root->AddComponent<game::ClawsGunHandler>(); },
         [](TestRobot& a, TestRobot& b, int n) { ShootAt<game::ClawsGunHandler>(a, b, n); },
         [](TestRobot& r) { return r.root->GetComponent<game::ClawsGunHandler>()->gView.get(); }, true,
         false},
        {"saw shooter old", [](TestRobot& r) { r.root->AddComponent<game::SawShooterGunHandler_Old>(); },
         [](TestRobot& a, TestRobot& b, int n) { ShootAt<game::SawShooterGunHandler_Old>(a, b, n); },
         [](TestRobot& r) { return r.root->GetComponent<game::SawShooterGunHandler_Old>()->gView.get(); },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OlderArena();
        TestRobot thrower = MakeRobot("thrower", {2, 0, 1}, 0, false);
        thrower.sensing->gameObject()->SetActive(false);
        c.add(thrower);
        h.Step(1);
        TestRobot target = Target({2, 0, 5}, 0);
        GunView* model = c.model(thrower);
        // The first two shots are fired back to back with no step between them, and the third only
        // after the landing, because it ends the attack.
        c.shoot(thrower, target, 1);
        c.shoot(thrower, target, 2);
        EXPECT_EQ(model->buttletObj->activeSelf(), c.armShown);
        h.StepSeconds(0.2f);  // the throw of 0.175 s has landed
        EXPECT_EQ(target.hub->isAttackPause, c.frozenOnStrike);
        c.shoot(thrower, target, 3);
        EXPECT_FALSE(thrower.hub->isAttacking);
        h.StepSeconds(1.5f);
        // Both strike alike: twice the distance, facing the thrower, 150 lower.
        const Vector3 to = target.root->transform()->position() - Vector3(2, 0, 1);
        // The target starts 4 units from the thrower, at z 5 against z 1, and so must end 8 away,
        // at z 9.
        EXPECT_NEAR(to.z, 8, 0.05f);
        EXPECT_NEAR(target.root->transform()->forward().z, -1, 1e-3f);
        EXPECT_FLOAT_EQ(target.hub->totalHealth, 250);
        // A frozen robot is let go after the knock-back, free to walk again.
        EXPECT_FALSE(target.hub->isAttackPause);
        EXPECT_FALSE(target.body->isKinematic);
        // Compared exactly with zero and not within a tolerance: the head has to be put back at
        // its rest position, not merely brought close to it.
        EXPECT_EQ(model->hookObj->transform()->localPosition(), Vector3::zero());
    }
}

}  // namespace
}  // namespace combattest
