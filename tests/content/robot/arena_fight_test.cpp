// Two robots from the game's template in an arena: they sense each other, fire bursts of pooled projectiles,
// take damage and die with their animation.
// Both carry the game's laser, whose bolts come from the one pool.
#include <gtest/gtest.h>

#include <vector>

#include "content/robot/bullet_puller_object.h"
#include "content/robot/projectile_template.h"
#include "content/robot/robot_template.h"
#include "content/weapons/weapon_templates.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/combat/attack_handler.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/bullet_view.h"
#include "game/combat/common_view.h"
#include "game/combat/health_handler.h"
#include "game/combat/laser_gun_handler.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/control/level_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/foundation/global_data.h"
#include "tests/game/combat/launch_watch.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::AttackHandler;
using game::CommonView;

// Only defines the templates; the test builds its own small scene from them. GlobalData is reset
// on both sides because the test switches on a static flag that would otherwise carry over into
// the next test.
class ArenaFightTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        content::DefineRobotTemplates();
        content::DefineWeaponTemplates();
    }
    void TearDown() override { game::GlobalData::ResetAll(); }
    test::Harness h;
};

// Runs the fight to the first death, watching it frame by frame, then checks in turn who died and
// how, the death animation, and the return of the projectiles to the pool.
TEST_F(ArenaFightTest, TwoRobotsSenseEachOtherFirePooledBurstsAndOneFalls) {
    engine::Ref<CommonView> a, b;
    h.LoadScene([&] {
        auto* controller = GameObject::Create("Controller")->AddComponent<game::Controller>();
        auto* flow = GameObject::Create("GameController")->AddComponent<game::GameController>();
        auto* levels = GameObject::Create("LevelController")->AddComponent<game::LevelController>();
        levels->levels.resize(1);
        levels->levels[0].LevelDiffeculty = 50;
        levels->debugLevel = 0;
        // The controllers are joined by hand inside the scene load, before the first frame is
        // stepped.
        controller->gameController = flow;
        controller->levelController = levels;
        content::AddBulletPuller();
        auto* assemble =
            GameObject::Create("RobotAssembleController")->AddComponent<game::RobotAssembleController>();
        content::FillWeaponList(*assemble);
        controller->robotAssembleController = assemble;
        GameObject* robot = engine::Templates::Get(content::robot::kRobotTemplate);
        // The robots stand 5 units apart on the z axis. The first looks along +z and the second is
        // turned by 180 degrees, so they start face to face.
        a = engine::Instantiate(robot, {0, 0, -2.5f}, Quaternion::identity())->GetComponent<CommonView>();
        b = engine::Instantiate(robot, {0, 0, 2.5f}, Quaternion::Euler(0, 180, 0))
                ->GetComponent<CommonView>();
    });
    a->gameObject()->AddComponent<game::LaserGunHandler>();
    b->gameObject()->AddComponent<game::LaserGunHandler>();
    h.Step(1);
    game::GlobalData::isStartMovement = true;

    // These flags are latched with |= in the loop, so it is enough that each robot had the other
    // as its latest target in some frame.
    bool aSawB = false, bSawA = false;
    std::vector<float> healthSeen;
    combattest::LaunchWatch watch;
    // At most 1200 frames of 1/60 s, that is 20 s of play. The condition also gathers the evidence
    // checked later, and running out of frames fails the test.
    ASSERT_TRUE(h.StepUntil(
        [&] {
            watch.Look();
            aSawB |= !a->opponentsInAttackRangeNew.empty() && a->opponentsInAttackRangeNew.back() == b;
            bSawA |= !b->opponentsInAttackRangeNew.empty() && b->opponentsInAttackRangeNew.back() == a;
            for (CommonView* r : {a.get(), b.get()})
                if (healthSeen.empty() || r->totalHealth < healthSeen.back()) {
                    // One list serves both robots and takes a value only when it is below the last
                    // one stored, so it falls strictly. If one robot drops to 65 and the other
                    // then does too, 65 is stored once. Full health is left out.
                    if (r->totalHealth < 100) healthSeen.push_back(r->totalHealth);
                }
            return a->isPlayerDead || b->isPlayerDead;
        },
        60 * 20, 1.f / 60.f));
    EXPECT_TRUE(aSawB);
    EXPECT_TRUE(bSawA);

    CommonView& victim = a->isPlayerDead ? *a : *b;
    CommonView& killer = a->isPlayerDead ? *b : *a;
    // Also rules out that both fell in the same frame, which would leave the choice of victim
    // above arbitrary.
    EXPECT_FALSE(killer.isPlayerDead);
    EXPECT_EQ(victim.healthHandler->attackBy.get(), &killer);
    // The third hit of 35 is more than the 30 left, and the health ends at 0 rather than -5.
    EXPECT_FLOAT_EQ(victim.totalHealth, 0);
    // Three hits of 35: 65, 30, then the kill.
    ASSERT_GE(healthSeen.size(), 3u);
    EXPECT_FLOAT_EQ(healthSeen[healthSeen.size() - 3], 65);
    EXPECT_FLOAT_EQ(healthSeen[healthSeen.size() - 2], 30);
    EXPECT_GE(watch.By(&killer).size(), 3u);

    // The death clip plays and its event hides the robot well before the 3 s clean-up would.
    EXPECT_EQ(victim.gameObject()->layer, 0);
    // Taken before the 0.3 s wait, so the 1.5 s limit below counts from the death itself. That
    // limit is half the clean-up time, so the clean-up cannot be what hid the robot.
    const double died = engine::Time::timeAsDouble;
    h.StepSeconds(0.3f);
    EXPECT_EQ(victim.playerAnim->GetCurrentStateName(), "Dead");
    ASSERT_TRUE(h.StepUntil([&] { return !victim.gameObject()->activeSelf(); }, 60 * 4));
    EXPECT_LT(engine::Time::timeAsDouble - died, 1.5);

    // The other robot may fall to a burst already in flight; a survivor loses its target. Every projectile
    // comes home to the one pool entry of its tag.
    for (int i = 0; i < 120; ++i) {
        // The watch keeps looking during these frames, so shots launched after the death are also
        // in the list checked below.
        h.Step(1);
        watch.Look();
    }
    if (!killer.isPlayerDead) {
        EXPECT_TRUE(killer.opponentsInAttackRangeNew.empty());
    }
    // Both robots fire the same kind of bolt, so they must share one entry. Fatal, because the
    // entry is indexed next.
    ASSERT_EQ(game::BulletPuller::Instance->puller.size(), 1u);
    const auto& entry = game::BulletPuller::Instance->puller[0];
    EXPECT_EQ(entry.orgObj->tag, "LaserBolt");
    for (const auto& launch : watch.launches) EXPECT_FALSE(launch.shot->gameObject()->activeSelf());
    // The pool may reuse a bolt but must not hold more than were launched: 9 launches served by 4
    // bolts would pass, 10 bolts would not.
    EXPECT_LE(entry.objList.size(), watch.launches.size());
}

}  // namespace
