/*
 * Checks the robot and projectile templates by building real objects from them and looking at what
 * comes out. The fixture defines the templates before each test. The tests that need a living
 * robot load an empty scene, spawn one and go through its CommonView hub to reach generations, aim
 * points, effects and the sensor. The animation tests then step the harness and read bone poses,
 * while the controller and projectile tests inspect the shared assets without a scene. The last
 * tests change state on purpose: they toggle the sensor between its two sizes, and kill one of two
 * robots to follow the effects through a full on and off cycle.
 */
#include "content/robot/robot_template.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/robot/bullet_puller_object.h"
#include "content/robot/projectile_template.h"
#include "content/robot/robot_animator.h"
#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/animation_trigger.h"
#include "game/combat/attack_handler.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/bullet_view.h"
#include "game/combat/common_view.h"
#include "game/combat/health_handler.h"
#include "game/combat/module_handler.h"
#include "game/combat/score_handler.h"
#include "game/foundation/global_data.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Spawn looks the template up by name, so it depends on SetUp having defined it. The fixture loads
// no scene itself: a test calls h.LoadScene first and spawns afterwards, or spawns inside the
// scene callback. Spawned robots are held by raw pointer and belong to the engine.
class RobotTemplateTest : public ::testing::Test {
protected:
    void SetUp() override { content::DefineRobotTemplates(); }
    GameObject* Spawn(const Vector3& at = {0, 0, 0}) {
        return engine::Instantiate(engine::Templates::Get(content::robot::kRobotTemplate), at,
                                   engine::Quaternion::identity());
    }
    test::Harness h;
};

// What a suit set looks like: the shapes and colours of all its pieces.
std::multiset<std::tuple<const void*, float, float, float>> Look(const game::SuitPart& set) {
    // A multiset keeps duplicates, so a set with two equal pads differs from a set with one.
    // Meshes are compared by address, not by geometry, and alpha is left out of the colour. Two
    // sets therefore look alike just when their pieces use the same mesh objects in the same red,
    // green and blue.
    std::multiset<std::tuple<const void*, float, float, float>> look;
    for (const auto& part : set.suitPartList)
        for (auto* r : part->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            // The shared material is read because only the colour is needed, and the template's
            // pieces have to be compared as they were defined.
            const engine::Color c = r->sharedMaterial()->color;
            look.insert({r->mesh.get(), c.r, c.g, c.b});
        }
    return look;
}

// The hub must reach its siblings and the pulse handler, and both must point back to the hub. Code
// on either side can then start from its own component without searching the hierarchy.
TEST_F(RobotTemplateTest, RootCarriesTheHubItsSiblingsAColliderAndAnUprightBody) {
    h.LoadScene([] {});
    GameObject* robot = Spawn();
    EXPECT_EQ(robot->layer, 7);
    auto* hub = robot->GetComponent<game::CommonView>();
    ASSERT_NE(hub, nullptr);
    // The lookups are gathered as booleans and tested with EXPECT, so one missing component does
    // not hide the state of the others.
    for (bool present : {robot->GetComponent<game::AttackHandler>() != nullptr,
                         robot->GetComponent<game::HealthHandler>() != nullptr,
                         robot->GetComponent<game::ScoreHandler>() != nullptr,
                         robot->GetComponent<game::ModuleHandler>() != nullptr,
                         robot->GetComponent<engine::Collider>() != nullptr})
        EXPECT_TRUE(present);
    auto* body = robot->GetComponent<engine::Rigidbody>();
    ASSERT_EQ(hub->playerRb.get(), body);
    using engine::RigidbodyConstraints;
    // With X and Z frozen the body cannot tip over, while Y stays free so that the robot can still
    // turn.
    EXPECT_TRUE(engine::HasConstraint(body->constraints, RigidbodyConstraints::FreezeRotationX));
    EXPECT_TRUE(engine::HasConstraint(body->constraints, RigidbodyConstraints::FreezeRotationZ));
    EXPECT_FALSE(engine::HasConstraint(body->constraints, RigidbodyConstraints::FreezeRotationY));
    EXPECT_EQ(hub->healthHandler->commonView, hub);  // linked at creation
    EXPECT_FALSE(hub->GetIsThisMainPlayer());
    EXPECT_FALSE(hub->isThisAssemblyRobot);

    auto* pulse = hub->attackPusleHandler.get();
    ASSERT_NE(pulse, nullptr);
    // The sensor hangs directly under the root, so it moves and turns with the robot.
    EXPECT_EQ(pulse->transform()->parent(), robot->transform());
    EXPECT_EQ(pulse->playerCommonView, hub);
    EXPECT_TRUE(pulse->boxCastPos);
    EXPECT_TRUE(pulse->coneMesh);
    EXPECT_TRUE(pulse->triangleFOV);
    ASSERT_TRUE(pulse->uFOV);
    EXPECT_NE(pulse->uFOV->GetComponent<engine::MeshRenderer>(), nullptr);
    // The mask holds the single bit 128, which is layer 7, the layer the root was found on above.
    // If the robots moved to another layer, this mask would have to move with them or the sensor
    // would no longer match them.
    EXPECT_EQ(pulse->layerMask, 1 << 7);
}

// All three generations live in the one robot, each under its own holder, and share one animator
// controller and one hub. What differs between them is the body, not the logic.
TEST_F(RobotTemplateTest, ThreeGenerationsEachWithRigAnimatorRagdollHoldersDustAndSixDistinctSuitSets) {
    h.LoadScene([] {});
    GameObject* robot = Spawn();
    auto* hub = robot->GetComponent<game::CommonView>();
    ASSERT_EQ(hub->generationalPartsList.size(), 3u);
    for (size_t g = 0; g < 3; ++g) {
        const game::RobotGenerationalParts& gen = hub->generationalPartsList[g];
        SCOPED_TRACE(gen.genName);
        ASSERT_TRUE(gen.robotHolder);
        EXPECT_EQ(gen.robotHolder->transform()->parent(), robot->transform());
        // Only generation 0 starts switched on, which fits the hub starting wired to that same
        // generation.
        EXPECT_EQ(gen.robotHolder->activeSelf(), g == 0);
        ASSERT_TRUE(gen.genAnim);
        EXPECT_EQ(gen.genAnim->runtimeAnimatorController(), content::robot::RobotAnimatorController());
        // The trigger must sit on the same object as the animator, because it is looked up there,
        // and it leads back to the hub of this robot.
        auto* trigger = gen.genAnim->GetComponent<game::AnimationTrigger>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->commonView, hub);
        ASSERT_TRUE(gen.ragdoll);
        EXPECT_NE(gen.ragdoll->rootBone(), nullptr);
        for (const auto* holder : {&gen.leftGunHolder, &gen.rightGunHolde, &gen.sholderGunHolder}) {
            ASSERT_TRUE(*holder);
            EXPECT_EQ((*holder)->childCount(), 0);  // a weapon model becomes the holder's first child
            EXPECT_TRUE((*holder)->IsChildOf(gen.robotHolder->transform()));
        }
        EXPECT_TRUE(gen.leftLeg);
        EXPECT_TRUE(gen.rightLeg);
        ASSERT_GE(gen.genSuitPart.size(), 6u);
        // A set drops equal entries, so its size counts distinct looks. If two of six suit sets
        // looked the same, it would end at 5 and miss the 6 expected after the loop.
        std::set<std::multiset<std::tuple<const void*, float, float, float>>> looks;
        for (const game::SuitPart& set : gen.genSuitPart) {
            // Other code picks one set per body slot, so every set needs exactly these four
            // pieces; a shorter one would leave a slot without a piece.
            ASSERT_EQ(set.suitPartList.size(), 4u);  // torso, hands, legs, helmet
            for (const auto& part : set.suitPartList) {
                ASSERT_TRUE(part);
                // Pieces start switched off. That is why the renderer searches here and in Look
                // pass true: they have to include inactive objects, or they would come back empty.
                EXPECT_FALSE(part->activeSelf());
                EXPECT_TRUE(part->transform()->IsChildOf(gen.robotHolder->transform()));
                EXPECT_FALSE(part->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
            }
            looks.insert(Look(set));
        }
        EXPECT_EQ(looks.size(), gen.genSuitPart.size());
    }
}

// The hub keeps direct links to the parts of the generation in use. Each is compared with entry 0
// of the list, so a link left pointing at another generation's holder or leg effect is caught.
TEST_F(RobotTemplateTest, TheHubStartsWiredToGenerationZeroAndItsAimPointsAndEffects) {
    h.LoadScene([] {});
    GameObject* robot = Spawn({3, 0, 1});
    auto* hub = robot->GetComponent<game::CommonView>();
    const game::RobotGenerationalParts& first = hub->generationalPartsList[0];
    EXPECT_EQ(hub->currentRagdoll, first.ragdoll);
    EXPECT_EQ(hub->playerAnim, first.genAnim);
    EXPECT_EQ(hub->animationTrigger.get(), first.genAnim->GetComponent<game::AnimationTrigger>());
    EXPECT_EQ(hub->rightGunHolderParent, first.rightGunHolde);
    EXPECT_EQ(hub->leftGunHolderParent, first.leftGunHolder);
    EXPECT_EQ(hub->sholderGunHolderParent, first.sholderGunHolder);
    EXPECT_EQ(hub->leftLegParticle, first.leftLeg);
    EXPECT_EQ(hub->rightLegParticle, first.rightLeg);
    // These points must belong to the robot's own hierarchy, since they have to follow it. The
    // robot is spawned away from the origin, at x 3 and z 1.
    for (const auto* t : {&hub->targetPoint, &hub->defaultShootPoint, &hub->collectedPartHolder,
                          &hub->particleSystemHolder, &hub->playerBossSpawnPos}) {
        ASSERT_TRUE(*t);
        EXPECT_TRUE((*t)->IsChildOf(robot->transform()));
    }
    EXPECT_TRUE(hub->playerCameraTargetRefObj);
    // The robot stands at y 0, so this world height is also the height above its feet.
    EXPECT_GT(hub->targetPoint->position().y, 0.5f);
    // This one is a local offset, so the z of 1 the robot was spawned with does not count towards
    // the 2.
    EXPECT_GT(hub->defaultShootPoint->localPosition().z, 2.f);  // in front of the robot
    for (bool present :
         {static_cast<bool>(hub->shieldEffect), static_cast<bool>(hub->shieldParticle),
          static_cast<bool>(hub->speedEffect), static_cast<bool>(hub->deadCrack),
          static_cast<bool>(hub->deadExplosion), static_cast<bool>(hub->generationUpdateParticleSystem),
          static_cast<bool>(hub->partCollectParticle), static_cast<bool>(hub->ragdollRbForImpact)})
        EXPECT_TRUE(present);
    EXPECT_FALSE(hub->deadCrack->activeSelf());
    // The collect spark is linked as a template, not as a child that is ready to play. Playing it
    // fills partColliectParticleList, as the one-shot test below shows.
    EXPECT_TRUE(hub->partCollectParticle->gameObject()->isTemplate());
    ASSERT_EQ(hub->partAssembleParticleList.size(), 6u);
    for (const auto& p : hub->partAssembleParticleList) ASSERT_TRUE(p);
    // The shield and speed effects are checked after a step has run, whereas deadCrack above has
    // to be off straight from the spawn.
    h.Step(1);
    EXPECT_FALSE(hub->shieldEffect->activeSelf());
    EXPECT_FALSE(hub->speedEffect->activeSelf());
}

// No scene is needed, as the controller is a shared asset. Parameter names are matched exactly,
// including case, and together with their type: a "Shoot" defined as a Bool would fail.
TEST_F(RobotTemplateTest, TheControllerHasTheParametersAndTheEvents) {
    auto controller = content::robot::RobotAnimatorController();
    using Type = engine::AnimatorControllerParameterType;
    std::set<std::pair<std::string, Type>> params;
    for (const auto& p : controller->parameters) params.insert({p.name, p.type});
    for (const char* b : {"Run", "Dead", "boost", "NoWeapon"})
        EXPECT_TRUE(params.count({b, Type::Bool})) << b;
    for (const char* t : {"Shoot", "idle", "punch"}) EXPECT_TRUE(params.count({t, Type::Trigger})) << t;
    EXPECT_TRUE(params.count({"hookTime", Type::Float}));

    // Collects the events of a named state with their times turned into seconds by way of the clip
    // length. An unknown state name gives an empty list, so the size and set comparisons below
    // also catch a state that is missing.
    auto eventsOf = [&](const std::string& state) {
        std::vector<std::pair<std::string, float>> events;
        for (const auto& s : controller->states)
            if (s.name == state)
                for (const auto& e : s.clip->events)
                    events.push_back({e.functionName, e.SecondsIn(s.clip->length)});
        return events;
    };
    const auto dead = eventsOf("Dead");
    // Exactly one event is wanted, since a second one would report the same death twice.
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0].first, "DeadNow");
    // Accepts 0.8 to 1.2 seconds.
    EXPECT_NEAR(dead[0].second, 1.0f, 0.2f);
    EXPECT_LT(dead[0].second, 3.f);  // well before the hidden-after-3-s clean-up
    // Only the names count here. The set folds repeats, so the run clip may fire each leg's event
    // more than once, but any other event name fails.
    std::set<std::string> runEvents;
    for (const auto& e : eventsOf("Run")) runEvents.insert(e.first);
    EXPECT_EQ(runEvents, (std::set<std::string>{"PlayLeftLegParticle", "PlayRightLegParticle"}));
}

// One robot is taken through standing, running, shooting and dying in that order. Each stage
// builds on the one before, so the waits between them matter as much as the checks.
TEST_F(RobotTemplateTest, TheClipsVisiblyPoseTheRig) {
    h.LoadScene([] {});
    GameObject* robot = Spawn();
    auto* hub = robot->GetComponent<game::CommonView>();
    engine::Animator& anim = *hub->playerAnim;
    engine::Transform* hips = anim.transform()->Find("Hips");
    // Bones are found by name under the animator's own transform, so renaming or moving one in the
    // rig breaks these lookups.
    engine::Transform* leftThigh = hips->Find("LeftThigh");
    ASSERT_NE(leftThigh, nullptr);
    engine::Transform* rightArm = anim.transform()->Find("Hips/Spine/Chest/RightUpperArm");
    ASSERT_NE(rightArm, nullptr);

    // Half a second lets the robot settle in Idle. Its hip height is then kept as the standing
    // reference for the fall at the end.
    h.StepSeconds(0.5f);
    EXPECT_EQ(anim.GetCurrentStateName(), "Idle");
    const float standingHips = hips->position().y;

    anim.SetBool("Run", true);
    float minSwing = 0, maxSwing = 0;
    // The thigh is sampled after every step, because a single frame could fall anywhere in the
    // stride and say nothing about its width.
    for (int i = 0; i < 40; ++i) {
        h.Step(1);
        float x = leftThigh->localEulerAngles().x;
        // Euler angles read from 0 to 360, so a backward swing of 20 degrees arrives as 340 and is
        // brought to -20 here. Without this, 340 would become the maximum and a tiny swing would
        // pass. With it, a swing from -20 to 25 gives a span of 45, just over the 40 required.
        if (x > 180) x -= 360;
        minSwing = std::min(minSwing, x);
        maxSwing = std::max(maxSwing, x);
    }
    EXPECT_EQ(anim.GetCurrentStateName(), "Run");
    EXPECT_GT(maxSwing - minSwing, 40.f);  // the legs stride

    // Run is cleared first and given 0.4 seconds, so the stride has time to end before the shot is
    // asked for.
    anim.SetBool("Run", false);
    h.StepSeconds(0.4f);
    anim.SetTrigger("Shoot");
    // Kept short so that the pose is read while the shot is still playing.
    h.StepSeconds(0.15f);
    EXPECT_EQ(anim.GetCurrentStateName(), "Shoot");
    // The gun arm points forward: the upper arm's down axis has swung toward +z.
    EXPECT_GT((rightArm->rotation() * Vector3(0, -1, 0)).z, 0.8f);

    anim.SetBool("Dead", true);
    h.StepSeconds(0.9f);
    EXPECT_EQ(anim.GetCurrentStateName(), "Dead");
    // The hips must have sunk by more than half a unit from the standing height, so a Dead state
    // that leaves the robot upright fails even though its name is right.
    EXPECT_LT(hips->position().y, standingHips - 0.5f);  // fallen
}

// Reads the template itself and spawns nothing, so this is the state every pooled shot begins
// with.
TEST_F(RobotTemplateTest, TheProjectileTemplateIsReadyForThePool) {
    GameObject* shot = engine::Templates::Get(content::robot::kProjectileTemplate);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->tag, content::robot::kProjectileTag);
    // The projectile's tag must be its own. If the robot or the spark carried it too, a tag
    // comparison could not tell them from a shot.
    EXPECT_NE(engine::Templates::Get(content::robot::kRobotTemplate)->tag, shot->tag);
    EXPECT_NE(engine::Templates::Get(content::robot::kPartCollectSparkTemplate)->tag, shot->tag);
    auto* view = shot->GetComponent<game::BulletView>();
    ASSERT_NE(view, nullptr);
    auto* collider = shot->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    // As a trigger the shot reports overlaps without pushing what it meets.
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_EQ(view->bulletRb.get(), shot->GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(view->bulletRenderer);
    EXPECT_TRUE(view->trailRenderer);
    EXPECT_FALSE(view->bulletRb->useGravity);
}

TEST_F(RobotTemplateTest, TheSceneGetsItsPool) {
    // The pool is added inside the scene callback, and Instance has to be set by the time
    // LoadScene returns.
    h.LoadScene([] { content::AddBulletPuller(); });
    ASSERT_TRUE(game::BulletPuller::Instance);
    EXPECT_EQ(game::BulletPuller::Instance->gameObject()->name, "BulletPuller");
}

}  // namespace

namespace {

// The sensing box's extent along the robot's forward, from the robot's position.
std::pair<float, float> BoxSpan(const game::AttackPusleHandler& pulse, const GameObject& robot) {
    // The offset from the robot is projected on its forward axis, so the result does not depend on
    // where it stands or faces. Half the world scale on z is the half length, taking the box as a
    // unit cube. A centre 2 ahead with a z scale of 4 gives 0 to 4, and a negative start would lie
    // behind the robot.
    const engine::Transform& box = *pulse.boxCastPos;
    const float centre =
        engine::Vector3::Dot(box.position() - robot.transform()->position(), robot.transform()->forward());
    const float half = box.lossyScale().z / 2;
    return {centre - half, centre + half};
}

// Growing the box about its centre would push its near edge behind the robot. To keep that edge in
// place the centre has to move forward by half the growth: going from length 2 to 6 needs a shift
// of 2.
TEST_F(RobotTemplateTest, TheWideSensingBoxCoversWhatItsDrawnConeShowsAndNothingBehindTheRobot) {
    h.LoadScene([] {});
    GameObject* robot = Spawn({3, 0, -2});
    // The robot is moved and turned by 70 degrees so that a shift along a world axis instead of
    // the robot's forward shows up as a wrong span.
    robot->transform()->SetEulerAngles({0, 70, 0});
    auto* hub = robot->GetComponent<game::CommonView>();
    hub->SetThisAsMainPlayer();
    game::AttackPusleHandler& pulse = *hub->attackPusleHandler;
    const auto narrow = BoxSpan(pulse, *robot);

    // False selects the wide box with the U cone, true the narrow one.
    pulse.ToggleFOV(false);
    const auto wide = BoxSpan(pulse, *robot);
    // The U cone: a flat disc whose near edge touches the robot.
    const engine::Transform& cone = *pulse.uFOV->transform();
    const float coneCentre =
        engine::Vector3::Dot(cone.position() - robot->transform()->position(), robot->transform()->forward());
    const float coneFar = coneCentre + cone.lossyScale().z / 2;
    EXPECT_NEAR(wide.first, narrow.first, 1e-3f);  // grows forward only
    // Leaves 0.05 of slack for the near edge; anything further back would sense behind the robot.
    EXPECT_GE(wide.first, -0.05f);
    // The far edges may differ by a quarter unit, so that what the player sees drawn and what is
    // sensed stay close together.
    EXPECT_NEAR(wide.second, coneFar, 0.25f);

    pulse.ToggleFOV(true);  // and back to the narrow box where it was
    // Measured again to show that a toggle there and back leaves no drift in position or size.
    const auto again = BoxSpan(pulse, *robot);
    EXPECT_NEAR(again.first, narrow.first, 1e-3f);
    EXPECT_NEAR(again.second, narrow.second, 1e-3f);
}

// The death explosion and the part-collect spark are one-shot effects: their objects are off while idle,
// come on to play and go off again once their particles are gone, and a spent spark is used again.
TEST_F(RobotTemplateTest, OneShotEffectsAreOffWhileIdleAndAfterTheyHavePlayed) {
    // This test kills a robot, which goes through stored settings and global data, so both start
    // fresh here. The global data is reset once more at the end to keep its state from the tests
    // that follow.
    engine::Prefs::OpenInMemory();
    game::GlobalData::ResetAll();
    engine::Ref<game::CommonView> victim, killer;
    // Both robots are created while the scene loads, 4 units apart, and handed out through the
    // captured references.
    h.LoadScene([&] {
        victim = Spawn({0, 0, 0})->GetComponent<game::CommonView>();
        killer = Spawn({4, 0, 0})->GetComponent<game::CommonView>();
    });
    h.Step(2);
    GameObject* explosion = victim->deadExplosion->gameObject();
    EXPECT_FALSE(explosion->activeSelf()) << "idle: off";
    // The explosion's object has to be on as soon as this call returns, before any step. Its
    // particles are counted only after two steps, since the system needs time to emit.
    victim->healthHandler->ReduceHealth(killer.get(), 1000, {1, 1, 0}, false);
    ASSERT_TRUE(victim->isPlayerDead);
    EXPECT_TRUE(explosion->activeSelf());
    h.Step(2);
    EXPECT_GT(victim->deadExplosion->particleCount(), 0) << "the explosion shows";
    // The wait is bounded, so an effect that never switches itself off fails the test instead of
    // hanging it.
    EXPECT_TRUE(h.StepUntil([&] { return !explosion->activeSelf(); }, 120));

    killer->SetThisAsMainPlayer();
    killer->PlayPartCollectParticle();
    // The first play has to add one entry to the list, and this object is the one followed from
    // here on.
    ASSERT_EQ(killer->partColliectParticleList.size(), 1u);
    GameObject* spark = killer->partColliectParticleList[0]->gameObject();
    h.Step(2);
    EXPECT_GT(killer->partColliectParticleList[0]->particleCount(), 0);
    EXPECT_TRUE(h.StepUntil([&] { return !spark->activeSelf(); }, 120));
    // The first spark is off by now, so this call must switch the same object on again. A list of
    // 2 would mean that each collected part leaves another spark behind.
    killer->PlayPartCollectParticle();
    EXPECT_EQ(killer->partColliectParticleList.size(), 1u) << "the spent spark is used again";
    EXPECT_TRUE(spark->activeSelf());
    h.Step(2);
    EXPECT_GT(killer->partColliectParticleList[0]->particleCount(), 0);
    game::GlobalData::ResetAll();
}

}  // namespace
