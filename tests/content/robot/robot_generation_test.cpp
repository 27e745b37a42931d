// Generations of the game's robot template: kills grow a robot, and the weapon model, rig, animator and
// worn suit sets move over to the next generation's model.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/robot/robot_template.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/prefs/prefs.h"
#include "game/combat/animation_trigger.h"
#include "game/combat/common_view.h"
#include "game/combat/health_handler.h"
#include "game/foundation/global_data.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using game::CommonView;

// Works on robots alone, with no controllers or weapons in the scene. Kills are dealt straight
// through the health handler, so the tests decide exactly how many a robot has and when.
class RobotGenerationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        content::DefineRobotTemplates();
    }
    void TearDown() override { game::GlobalData::ResetAll(); }
    // Each call makes a new robot, so a test can use one as its subject, as a victim or as a
    // killer.
    CommonView* Spawn(const Vector3& at) {
        return engine::Instantiate(engine::Templates::Get(content::robot::kRobotTemplate), at,
                                   Quaternion::identity())
            ->GetComponent<CommonView>();
    }
    // Kills a fresh robot with a hit by killer.
    void Kill(CommonView& killer) {
        CommonView* victim = Spawn({5, 0, 5});
        // The hit of 300 is far above the 100 health a robot starts with, so one call is one kill.
        victim->healthHandler->ReduceHealth(&killer, 300, {5, 1, 4}, false);
        // A fatal failure in a helper leaves only the helper; the calling test runs on.
        ASSERT_TRUE(victim->isPlayerDead);
    }
    // The worn parts of the shown generation are exactly the sets of assembledPartIndx, slot by slot.
    static void ExpectWorn(const CommonView& hub) {
        const auto& gen = hub.generationalPartsList[hub.currentGeneration];
        for (size_t set = 0; set < gen.genSuitPart.size(); ++set)
            for (size_t slot = 0; slot < 4; ++slot) {
                // An index that matches no set makes this false for every set, so the whole slot
                // must then be bare. The list needs an entry for each of the four slots.
                const bool worn = hub.assembledPartIndx[slot] == static_cast<int>(set);
                EXPECT_EQ(gen.genSuitPart[set].suitPartList[slot]->activeInHierarchy(), worn)
                    << "set " << set << " slot " << slot;
            }
    }
    test::Harness h;
};

// Follows one robot through 40 kills. After each row of the table it checks that the hub's fields
// point at the shown generation's parts and that the weapons and suit have come along.
TEST_F(RobotGenerationTest, EveryTwelfthKillGrowsTheRobotWithItsWeaponAndWornSetsUpToGenerationTwo) {
    engine::Ref<CommonView> hub;
    h.LoadScene([&] { hub = Spawn({0, 0, 0}); });
    hub->assembledPartIndx = {2, 0, 5, 3};  // torso, hand, leg, helmet drawn as the spawner does
    // Passing true dresses the current generation without moving on; passing false, as a later
    // test does, goes one generation up.
    hub->UpdateGeneration(true);
    ExpectWorn(*hub);
    // Weapon models: any child of a holder; the shoulder model goes in slightly off centre.
    GameObject* gun = GameObject::Create("Gun", hub->rightGunHolderParent.get());
    GameObject* pod = GameObject::Create("Pod", hub->sholderGunHolderParent.get());
    // Starts off centre and turned, so the zero offset and rotation checked after a growth can
    // only come from the move.
    pod->transform()->SetLocalPosition({0.1f, 0, 0});
    pod->transform()->SetLocalEulerAngles({0, 30, 0});
    // The next generation's right holder already holds something: the gun must still be its first child.
    GameObject* marker = GameObject::Create("Marker", hub->generationalPartsList[1].rightGunHolde.get());
    h.Step(1);

    // The totals lie just before and on each threshold, 12 and 24, and then well past the last
    // growth. Each generation adds 0.32 to the scale: 1, 1.32, 1.64.
    struct Step {
        int kills;
        int generation;
        float scale;
    } steps[] = {{11, 0, 1}, {12, 1, 1.32f}, {23, 1, 1.32f}, {24, 2, 1.64f}, {40, 2, 1.64f}};
    // Runs on across the rows, so they add 11, 1, 11, 1 and 16 kills.
    int kills = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.kills << " kills");
        // Cleared before the kills, so that a playing effect afterwards was started by this row.
        hub->generationUpdateParticleSystem->Stop(true,
                                                  engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        const int before = hub->currentGeneration;
        while (kills < s.kills) {
            Kill(*hub);
            ++kills;
        }
        // Read before any time passes, while an effect just started is still playing.
        EXPECT_EQ(hub->generationUpdateParticleSystem->isPlaying(), hub->currentGeneration != before);
        h.StepSeconds(0.8f);  // the growth tween
        ASSERT_EQ(hub->currentGeneration, s.generation);
        EXPECT_NEAR(hub->transform()->localScale().x, s.scale, 1e-3f);
        EXPECT_NEAR(hub->transform()->localScale().z, s.scale, 1e-3f);
        // The shield is set at a growth to a little more than the robot's scale: 1.42 in
        // generation 1 and 1.74 in generation 2.
        if (s.generation > 0)
            EXPECT_NEAR(hub->shieldParticle->main.startSize.constant(), s.scale + 0.1f, 1e-3f);
        const auto& gen = hub->generationalPartsList[s.generation];
        for (size_t g = 0; g < 3; ++g)
            EXPECT_EQ(hub->generationalPartsList[g].robotHolder->activeSelf(),
                      static_cast<int>(g) == s.generation);
        EXPECT_EQ(hub->currentRagdoll, gen.ragdoll);
        EXPECT_EQ(hub->playerAnim, gen.genAnim);
        // The later models take over the controller of generation 0, so the robot keeps its
        // animations when its animator changes.
        EXPECT_EQ(hub->playerAnim->runtimeAnimatorController(),
                  hub->generationalPartsList[0].genAnim->runtimeAnimatorController());
        ASSERT_TRUE(hub->animationTrigger);
        // The trigger has to sit on the object of the animator now in use and point back to this
        // hub.
        EXPECT_EQ(hub->animationTrigger->gameObject(), gen.genAnim->gameObject());
        EXPECT_EQ(hub->animationTrigger->commonView, hub);
        EXPECT_EQ(hub->leftLegParticle, gen.leftLeg);
        EXPECT_EQ(hub->rightLegParticle, gen.rightLeg);
        EXPECT_EQ(hub->rightGunHolderParent, gen.rightGunHolde);
        EXPECT_EQ(hub->leftGunHolderParent, gen.leftGunHolder);
        EXPECT_EQ(hub->sholderGunHolderParent, gen.sholderGunHolder);
        for (auto [model, holder] :
             {std::pair{gun, gen.rightGunHolde.get()}, {pod, gen.sholderGunHolder.get()}}) {
            ASSERT_EQ(model->transform()->parent(), holder) << model->name;
            EXPECT_EQ(holder->GetChild(0), model->transform());
            if (s.generation > 0) {  // moved: centred and unrotated in its new holder
                EXPECT_EQ(model->transform()->localPosition(), Vector3::zero());
                // Measured as an angle, because a quaternion and its negative stand for the same
                // rotation.
                EXPECT_NEAR(Quaternion::Angle(model->transform()->localRotation(), Quaternion::identity()), 0,
                            1e-3f);
            }
            EXPECT_TRUE(model->activeInHierarchy());
        }
        // No weapon was put in the left holder, so nothing may turn up there after a move.
        EXPECT_EQ(gen.leftGunHolder->childCount(), 0);
        ExpectWorn(*hub);
    }
    // The marker shares the holder with the gun after the first growth and must stay behind when
    // the gun moves on to generation 2.
    EXPECT_TRUE(marker->transform()->IsChildOf(hub->generationalPartsList[1].rightGunHolde.get()));
    // The counter starts again at each twelfth kill, at 36 as well although no generation follows,
    // which leaves 4 of the 40.
    EXPECT_EQ(hub->generationalPartCounter, 40 - 36);  // generation 2 keeps counting, without effect
}

// Eleven kills leave the robot one short of growing, so a twelfth that counted would show in both
// the counter and the generation.
TEST_F(RobotGenerationTest, KillsOfADeadRobotDoNotCount) {
    engine::Ref<CommonView> hub;
    h.LoadScene([&] { hub = Spawn({0, 0, 0}); });
    hub->UpdateGeneration(true);
    for (int i = 0; i < 11; ++i) Kill(*hub);
    EXPECT_EQ(hub->generationalPartCounter, 11);
    hub->healthHandler->ReduceHealth(Spawn({-5, 0, 0}), 300, {0, 1, 1}, false);
    ASSERT_TRUE(hub->isPlayerDead);
    Kill(*hub);  // a shot of its still in flight
    EXPECT_EQ(hub->generationalPartCounter, 11);
    EXPECT_EQ(hub->currentGeneration, 0);
}

// Breaks the setup in three ways, with a suit index that has no set, a next generation without a
// left holder and an empty right holder field, and expects the growth to go through all the same.
TEST_F(RobotGenerationTest, AGenerationWithoutAHolderOrASuitSetKeepsTheWeaponAndIsReported) {
    engine::Ref<CommonView> hub;
    h.LoadScene([&] { hub = Spawn({0, 0, 0}); });
    hub->assembledPartIndx = {1, 9, 1, 1};  // no suit set 9
    hub->UpdateGeneration(true);
    EXPECT_TRUE(h.LogContains("wears suit set 9 in slot 1"));
    GameObject* gun = GameObject::Create("Gun", hub->leftGunHolderParent.get());
    // Kept before the update, so the checks below can tell that neither the gun nor the hub's
    // field has left the old holder.
    Transform* oldHolder = hub->leftGunHolderParent.get();
    hub->generationalPartsList[1].leftGunHolder = nullptr;
    hub->rightGunHolderParent = nullptr;  // an empty holder field: nothing to move, the new holder is taken
    hub->UpdateGeneration(false);
    ASSERT_EQ(hub->currentGeneration, 1);
    EXPECT_TRUE(h.LogContains("without a weapon holder"));
    EXPECT_EQ(gun->transform()->parent(), oldHolder);
    EXPECT_EQ(hub->leftGunHolderParent.get(), oldHolder);
    EXPECT_EQ(hub->rightGunHolderParent, hub->generationalPartsList[1].rightGunHolde);
    const auto& sets = hub->generationalPartsList[1].genSuitPart;
    // The unknown set empties only its own slot; the torso and helmet of set 1 are still worn in
    // the new generation.
    EXPECT_TRUE(sets[1].suitPartList[0]->activeInHierarchy());
    EXPECT_TRUE(sets[1].suitPartList[3]->activeInHierarchy());
    for (const auto& set : sets) EXPECT_FALSE(set.suitPartList[1]->activeSelf());
}

// The hand and leg slots each light two entries and the torso and helmet one. Slot numbers on
// either side of the range, 4 and -1, must light none.
TEST_F(RobotGenerationTest, AssemblySparksPlayBySlot) {
    engine::Ref<CommonView> hub;
    h.LoadScene([&] { hub = Spawn({0, 0, 0}); });
    h.Step(1);
    struct Case {
        int slot;
        std::vector<int> played;
    } cases[] = {{0, {0}}, {1, {1, 2}}, {2, {3, 4}}, {3, {5}}, {4, {}}, {-1, {}}};
    for (const Case& c : cases) {
        // Without this, entry 0 could still be playing from the first case when slot 1 is checked.
        for (auto& p : hub->partAssembleParticleList)
            p->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        hub->PlayAssembleParticle(c.slot);
        // All six entries are looked at, so a spark on the wrong part fails as well as a missing
        // one.
        for (int i = 0; i < 6; ++i) {
            const bool expected = std::find(c.played.begin(), c.played.end(), i) != c.played.end();
            EXPECT_EQ(hub->partAssembleParticleList[i]->isPlaying(), expected)
                << "slot " << c.slot << " entry " << i;
        }
    }
}

}  // namespace
