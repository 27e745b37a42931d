// The shipped weapon models: found by kind through the game scene's assembly controller, and each carrying
// the data its weapon reads.
#include "content/weapons/weapon_templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/game_content.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/bullet_view.h"
#include "game/combat/gun_module.h"
#include "game/combat/gun_view.h"
#include "game/control/controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/foundation/global_data.h"
#include "game/foundation/z_rotation.h"
#include "tests/support/harness.h"

namespace {

using game::GunModule;
using game::GunView;

const std::filesystem::path kContentDir = std::filesystem::path(ARENA_SOURCE_DIR) / "content";

struct ModelNeeds {
    GunModule kind;
    const char* model;
    bool bolt;         // a flying bolt template (BulletView) inside the model
    int boostPoints;   // boost points at least
    int launchPoints;  // multi-shoot points at least
    bool reach;        // arm and head pivoted at the muzzle, and an animator controller
};

const ModelNeeds kModels[] = {
    {GunModule::laserGun, "LaserGunModel", true, 1, 0, false},
    {GunModule::shotGun, "ShotGunModel", false, 2, 0, false},
    {GunModule::hook, "HookModel", false, 1, 0, true},
    {GunModule::claws, "ClawsModel", false, 0, 0, true},
    {GunModule::missile, "MissilePodModel", false, 0, 2, false},
    {GunModule::granadeLauncher, "GranadeLauncherModel", false, 0, 6, false},
    {GunModule::crossbow, "CrossbowModel", false, 1, 0, false},
    {GunModule::boomerang, "BoomerangModel", false, 0, 0, true},
    {GunModule::sifiGun, "SiFiGunModel", true, 1, 0, false},
    {GunModule::sharkLauncher, "SharkLauncherModel", false, 0, 6, false},
    {GunModule::poisonStrike, "PoisonStrikeModel", true, 1, 0, false},
};

class WeaponTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        ASSERT_TRUE(content::RegisterGame(kContentDir));
        engine::Engine::Start(0);
        h.Step(2);
        ASSERT_TRUE(game::Controller::self);
        assemble = game::Controller::self->robotAssembleController;
        ASSERT_TRUE(assemble);
    }
    test::Harness h;
    engine::Ref<game::RobotAssembleController> assemble;
};

TEST_F(WeaponTemplatesTest, TheGameSceneFindsEveryKindsOwnModel) {
    ASSERT_EQ(assemble->weaponList.size(), 11u);
    for (const ModelNeeds& m : kModels) {
        const GunView* view = assemble->GetWeapon(m.kind);
        ASSERT_NE(view, nullptr) << m.model;
        EXPECT_EQ(view->gameObject()->name, m.model);
    }
}

TEST_F(WeaponTemplatesTest, EveryModelCarriesWhatItsWeaponReads) {
    std::set<std::string> tags;
    for (const ModelNeeds& m : kModels) {
        SCOPED_TRACE(m.model);
        const GunView& v = *assemble->GetWeapon(m.kind);
        ASSERT_TRUE(v.shootPoint);
        ASSERT_TRUE(v.flashParticle);
        ASSERT_TRUE(v.buttletObj);
        ASSERT_TRUE(v.gunCollider);
        ASSERT_TRUE(v.gunRb);
        // Held, the model neither collides nor falls; only a dropped model does.
        EXPECT_TRUE(v.gunCollider->isTrigger);
        EXPECT_TRUE(v.gunRb->isKinematic);
        EXPECT_GE(static_cast<int>(v.boostShootPointList.size()), m.boostPoints);
        EXPECT_GE(static_cast<int>(v.multiShootPoint.size()), m.launchPoints);
        if (!m.reach) {
            // The pool keeps projectiles apart by tag: every kind has its own.
            EXPECT_FALSE(v.buttletObj->tag.empty());
            EXPECT_TRUE(tags.insert(v.buttletObj->tag).second) << v.buttletObj->tag;
        }
        if (m.bolt) {
            const auto* bolt = v.buttletObj->GetComponent<game::BulletView>();
            ASSERT_NE(bolt, nullptr);
            EXPECT_FALSE(v.buttletObj->activeSelf());
            ASSERT_TRUE(bolt->bulletRb);
            EXPECT_TRUE(bolt->bulletRb->isKinematic);  // until launched
            EXPECT_TRUE(bolt->bulletRenderer);
            EXPECT_TRUE(bolt->trailRenderer);
        }
        if (m.reach) {
            // The weapon hides the renderer on the collider's object; the model must stay in sight.
            EXPECT_TRUE(v.gunCollider->gameObject()->GetComponent<engine::MeshRenderer>());
            EXPECT_GT(v.gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 2u);
            EXPECT_TRUE(v.playerAnimator);
            ASSERT_TRUE(v.hookObj);
            EXPECT_EQ(v.buttletObj->transform()->parent(), v.shootPoint.get());
            EXPECT_EQ(v.hookObj->transform()->parent(), v.shootPoint.get());
            EXPECT_EQ(v.hookObj->transform()->localPosition(), engine::Vector3(0, 0, 0));  // head at rest
            EXPECT_FLOAT_EQ(v.buttletObj->transform()->localScale().z, 0.1f);              // folded arm
            EXPECT_FALSE(v.buttletObj->activeSelf());
        }
        if (m.launchPoints >= 6) {
            EXPECT_TRUE(v.seconderyBulletObj);
            EXPECT_TRUE(v.seconderyShootTarget);
            EXPECT_TRUE(v.seconderyBulletMuzzeleFlash);
        }
        if (m.kind == GunModule::missile) EXPECT_TRUE(v.boostBulletObj);
        if (m.kind == GunModule::boomerang) {
            ASSERT_TRUE(v.boomerangRotation);
            EXPECT_FALSE(v.boomerangRotation->enabled());  // spins only while thrown
        }
    }
}

}  // namespace
