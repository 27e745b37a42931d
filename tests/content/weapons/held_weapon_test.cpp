// A weapon in the game robot's hand points where the robot shoots.
#include <gtest/gtest.h>

#include "content/robot/bullet_puller_object.h"
#include "content/robot/robot_template.h"
#include "content/weapons/weapon_templates.h"
#include "engine/animation/animator.h"
#include "engine/prefs/prefs.h"
#include "game/combat/common_view.h"
#include "game/combat/gun_view.h"
#include "game/combat/laser_gun_handler.h"
#include "game/control/controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/foundation/global_data.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Vector3;

TEST(HeldWeaponTest, TheLaserPointsAlongTheRobotsFacingInTheShootingPose) {
    // Preferences are kept in memory and the global data is reset before anything loads, so the
    // robot is built from a known state.
    engine::Prefs::OpenInMemory();
    game::GlobalData::ResetAll();
    test::Harness h;
    // Both sets of templates must be defined before the scene loads, because the scene code looks
    // the robot up by its template name and fills the weapon list.
    content::DefineRobotTemplates();
    content::DefineWeaponTemplates();
    engine::Ref<game::CommonView> robot;
    h.LoadScene([&] {
        auto* controller = GameObject::Create("Controller")->AddComponent<game::Controller>();
        auto* assemble =
            GameObject::Create("RobotAssembleController")->AddComponent<game::RobotAssembleController>();
        content::FillWeaponList(*assemble);
        controller->robotAssembleController = assemble;
        content::AddBulletPuller();
        // The 40 degree yaw gives the check its force: a gun left pointing along world +z would be
        // 40 degrees off, outside the 25 allowed below.
        robot = engine::Instantiate(engine::Templates::Get(content::robot::kRobotTemplate), Vector3(0, 0, 0),
                                    engine::Quaternion::Euler(0, 40, 0))
                    ->GetComponent<game::CommonView>();
    });
    auto* laser = robot->gameObject()->AddComponent<game::LaserGunHandler>();
    h.Step(2);
    // The test never sets gView itself, so this stops it before the dereferences that follow.
    ASSERT_TRUE(laser->gView);
    robot->playerAnim->SetTrigger("Shoot");
    h.StepSeconds(0.2f);
    const Vector3 bore = laser->gView->transform()->forward();
    EXPECT_LT(Vector3::Angle(bore, robot->transform()->forward()), 25.f);
    // The muzzle is ahead of the robot, at about shoulder height.
    const Vector3 ahead = laser->shootPoint->position() - robot->transform()->position();
    // The dot product with the unit forward vector counts only the distance along the facing, so a
    // sideways offset of the hand adds nothing.
    EXPECT_GT(Vector3::Dot(ahead, robot->transform()->forward()), 0.5f);
    EXPECT_GT(ahead.y, 1.f);
}

}  // namespace
