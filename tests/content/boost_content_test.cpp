// The game's boost content in its scene: the boost controller and its beam, the pickups that the spawner
// scatters, the speed the speed boost walks at, and a pickup actually taken by an opponent robot walking in.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/game_content.h"
#include "content/opponent_templates.h"
#include "content/robot/projectile_template.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "game/combat/boost_handler.h"
#include "game/combat/bullet_view.h"
#include "game/combat/common_view.h"
#include "game/combat/gun_view.h"
#include "game/control/controller.h"
#include "game/control/input_controller.h"
#include "game/control/player_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/foundation/global_data.h"
#include "tests/support/harness.h"

namespace {

using game::BoostType;
using game::GunModule;

class BoostContentTest : public ::testing::Test {
protected:
    // The level is stored after ResetAll and before the engine starts, so the scene already finds
    // it when it loads. Storing it later would let the scene start on the level of a first launch.
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        engine::Prefs::SetInt("LEVELS_KEY", 1);  // a fight level: pickups are placed
        ASSERT_TRUE(content::RegisterGame(std::filesystem::path(ARENA_SOURCE_DIR) / "content"));
        engine::Engine::Start(0);
        h.Step(3);
    }
    // The global data is static, so without this the next test in the process would inherit it.
    void TearDown() override { game::GlobalData::ResetAll(); }
    test::Harness h;
};

// Checks the wiring that a speed or laser boost depends on: the controller's references, the
// beam's own components and flags, and a boost point on each of the three laser models.
TEST_F(BoostContentTest, TheBoostControllerStandsBeamsThatNoPoolTakesAndEveryLaserModelHasABoostPoint) {
    ASSERT_TRUE(game::Controller::self->playerController);
    const game::PlayerController& boost = *game::Controller::self->playerController;
    EXPECT_TRUE(boost.laserGunBulletHolder);
    EXPECT_TRUE(boost.playerView);
    // The assertion stops the test before the next line dereferences the reference.
    ASSERT_TRUE(boost.lasetGunBoostBullet);
    const engine::GameObject& beam = *boost.lasetGunBoostBullet;
    const auto* view = beam.GetComponent<game::BulletView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isThisBoostBullet);
    EXPECT_TRUE(view->isDontDistroy);
    EXPECT_TRUE(view->bulletRb);
    EXPECT_TRUE(view->bulletRenderer);
    const auto* trigger = beam.GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    const game::RobotAssembleController& assembler = *game::Controller::self->robotAssembleController;
    for (GunModule kind : {GunModule::laserGun, GunModule::sifiGun, GunModule::poisonStrike}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const game::GunView* model = assembler.GetWeapon(kind);
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->boostShootPointList.empty());
        ASSERT_TRUE(model->buttletObj);
        // Tags are compared for each model's own bullet here, and for the common projectile tag
        // after the loop, so a new tag on either side that equals the beam's is caught.
        EXPECT_NE(model->buttletObj->tag, beam.tag) << "a beam must never join the projectile pool";
    }
    EXPECT_NE(std::string(content::robot::kProjectileTag), beam.tag);
    const game::InputController& input = *game::Controller::self->inputController;
    EXPECT_FLOAT_EQ(input.moveSpeed, 5);
    EXPECT_FLOAT_EQ(input.boostMoveSpeed, 8);
}

// Each pass puts a fresh copy of one pickup and a fresh robot into the running scene, so the
// shield gained in the first pass cannot show up in the checks of the second.
TEST_F(BoostContentTest, TheSpawnersPickupsAreAShieldAndASpeedThatAnOpponentTakesByWalkingIn) {
    const auto& pickups = game::Controller::self->robotSpawnController->boostList;
    ASSERT_EQ(pickups.size(), 2u);
    // The order is that of boostList: index 0 must be the shield and index 1 the speed boost.
    const BoostType kinds[] = {BoostType::shield, BoostType::speed};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(pickups[i]);
        const auto* handler = pickups[i]->GetComponent<game::BoostHandler>();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->thisBoostType, kinds[i]);
        EXPECT_TRUE(handler->boostParticle);
        const auto* trigger = pickups[i]->GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);

        engine::GameObject* pickup = engine::Instantiate(pickups[i].get());
        pickup->transform()->SetPosition({3, 0, 3});
        engine::GameObject* robot =
            engine::Instantiate(engine::Templates::Get(content::kOpponentTemplates[0]));
        // The robot starts at z = 1, two units short of the pickup at z = 3. The test needs that
        // gap to be wider than the reach of both colliders, or the pickup would be taken before
        // the first check.
        robot->transform()->SetPosition({3, 0, 3 - 2.f});
        h.Step(2);
        game::CommonView& hub = *robot->GetComponent<game::CommonView>();
        EXPECT_TRUE(pickup->activeSelf()) << "not yet touched";
        // The robot is set right onto the pickup, and the frames after it let the physics report
        // the overlap.
        robot->transform()->SetPosition({3, 0, 3});
        h.Step(2);
        EXPECT_FALSE(pickup->activeSelf());
        // Both flags and both effects are checked in each pass, so a pickup that switched on the
        // other boost as well would fail.
        EXPECT_EQ(hub.isShieldOn, kinds[i] == BoostType::shield);
        EXPECT_EQ(hub.isHiSpeedMode, kinds[i] == BoostType::speed);
        EXPECT_EQ(hub.shieldEffect->activeSelf(), kinds[i] == BoostType::shield);
        EXPECT_EQ(hub.speedEffect->activeSelf(), kinds[i] == BoostType::speed);
        // The frame after Destroy lets the removal take effect before the next pass puts another
        // robot on the same spot.
        engine::Destroy(robot);
        h.Step(1);
    }
}

}  // namespace
