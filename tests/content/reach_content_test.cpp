// The reach weapons' content in the game's scene: their models (arm along local z from the muzzle, head at
// the muzzle, the robot animation they hand over), the hook's boost bullet and the two boost blades.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/game_content.h"
#include "content/robot/projectile_template.h"
#include "engine/animation/animator_controller.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/bullet_view.h"
#include "game/combat/claw_boost_blade_view.h"
#include "game/combat/gun_view.h"
#include "game/control/controller.h"
#include "game/control/player_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/foundation/global_data.h"
#include "tests/support/harness.h"

namespace {

using game::GunModule;

// Starts the registered game content from the source tree and lets each test read what the running
// scene's controllers refer to; no test builds objects of its own. The harness is a member, so it
// exists before SetUp runs and outlives TearDown.
class ReachContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        // A fatal failure here makes gtest skip the test body, so no test goes on to follow
        // Controller::self without the content being registered.
        ASSERT_TRUE(content::RegisterGame(std::filesystem::path(ARENA_SOURCE_DIR) / "content"));
        engine::Engine::Start(0);
        // The tests follow Controller::self without a null check, so the scene's controllers must
        // be up by the end of these frames.
        h.Step(3);
    }
    void TearDown() override { game::GlobalData::ResetAll(); }
    test::Harness h;
};

// The type of a controller parameter; -1 when it has none of that name.
int ParameterType(const engine::AnimatorController& c, const std::string& name) {
    for (const auto& p : c.parameters)
        if (p.name == name) return static_cast<int>(p.type);
    return -1;
}

// Checks each weapon model as the assembler holds it, before any throw. The arm object hangs
// directly on the muzzle with no offset, so whatever stretches it only has to change its scale.
TEST_F(ReachContentTest, EachReachModelStretchesItsArmAlongLocalZFromTheMuzzleAndAnimatesItsRobot) {
    const game::RobotAssembleController& assembler = *game::Controller::self->robotAssembleController;
    for (GunModule kind : {GunModule::hook, GunModule::claws, GunModule::boomerang}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const game::GunView* model = assembler.GetWeapon(kind);
        ASSERT_NE(model, nullptr);
        // Fatal, because the lines below follow these pointers.
        ASSERT_TRUE(model->shootPoint && model->buttletObj && model->hookObj && model->gunCollider);
        const engine::Transform& arm = *model->buttletObj->transform();
        EXPECT_EQ(arm.parent(), model->shootPoint.get());
        EXPECT_EQ(arm.localPosition(), engine::Vector3(0, 0, 0));
        EXPECT_FALSE(model->buttletObj->activeSelf());  // shown by a throw
        // Its drawn link spans local z 0 to 1, so the z scale is the arm's length.
        const auto links = model->buttletObj->GetComponentsInChildren<engine::MeshRenderer>(true);
        // The arm has just been found inactive, so the search above passes true to take in
        // inactive objects too. Only the first renderer found is measured.
        ASSERT_FALSE(links.empty());
        const engine::Transform& link = *links.front()->transform();
        // The two ends are the link's centre minus and plus half its length. A link at z 0.5 with
        // scale 1 runs from 0 to 1, so an arm scaled to 7 along z reaches 7 local units from the
        // muzzle.
        EXPECT_NEAR(link.localPosition().z - link.localScale().z / 2, 0, 1e-4f);
        EXPECT_NEAR(link.localPosition().z + link.localScale().z / 2, 1, 1e-4f);
        EXPECT_EQ(model->hookObj->transform()->parent(), model->shootPoint.get());
        EXPECT_EQ(model->hookObj->transform()->localPosition(), engine::Vector3(0, 0, 0));
        EXPECT_NE(model->gunCollider->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
        ASSERT_TRUE(model->playerAnimator);
        const engine::AnimatorController& c = *model->playerAnimator;
        using Type = engine::AnimatorControllerParameterType;
        // Names are compared exactly, so the capital in "Shoot" and the small letters in "idle"
        // and "punch" matter.
        EXPECT_EQ(ParameterType(c, "Shoot"), static_cast<int>(Type::Trigger));
        EXPECT_EQ(ParameterType(c, "idle"), static_cast<int>(Type::Trigger));
        EXPECT_EQ(ParameterType(c, "punch"), static_cast<int>(Type::Bool));
        EXPECT_EQ(ParameterType(c, "hookTime"), static_cast<int>(Type::Float));
        if (kind == GunModule::hook) EXPECT_FALSE(model->boostShootPointList.empty());
        if (kind == GunModule::boomerang) EXPECT_TRUE(model->boomerangRotation);
    }
}

// Reads the three objects through the player controller's fields without firing anything. Of the
// three, only the blades are required to be inactive.
TEST_F(ReachContentTest, TheHooksBoostBulletAndTheTwoBladesAreReadyAndHidden) {
    const game::PlayerController& boost = *game::Controller::self->playerController;
    ASSERT_TRUE(boost.hookGunBoostBullet);
    EXPECT_TRUE(boost.hookGunBulletHolder);
    const auto* bullet = boost.hookGunBoostBullet->GetComponent<game::BulletView>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->isThisBoostBullet);
    EXPECT_TRUE(bullet->bulletRb && bullet->trailRenderer && bullet->bulletRenderer);
    EXPECT_NE(boost.hookGunBoostBullet->tag, std::string(content::robot::kProjectileTag));
    // The loop holds pointers to the controller's fields, so one dereference gives the reference
    // and the next one reaches the object.
    for (const auto* blade : {&boost.clawBoostBlade, &boost.boomerangGunBoostBullet}) {
        ASSERT_TRUE(*blade);
        EXPECT_FALSE((*blade)->activeSelf());
        EXPECT_NE((*blade)->GetComponent<game::ClawBoostBladeView>(), nullptr);
        const auto* trigger = (*blade)->GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        // A trigger collider reports overlaps without pushing what it touches.
        EXPECT_TRUE(trigger->isTrigger);
    }
}

}  // namespace
