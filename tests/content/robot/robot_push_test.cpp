// Hit pushes on robots of the game's template: a push moves the robot even while its steering or wandering
// sets the body's velocity every frame.
#include <gtest/gtest.h>

#include "content/robot/bullet_puller_object.h"
#include "content/robot/projectile_template.h"
#include "content/robot/robot_template.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/combat/bullet_view.h"
#include "game/combat/common_view.h"
#include "game/foundation/global_data.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::CommonView;

class RobotPushTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        content::DefineRobotTemplates();
    }
    void TearDown() override { game::GlobalData::ResetAll(); }
    test::Harness h;
};

// A crossbow arrow sticks in its victim and hits 0.5 s later from the arena centre, so its push is the
// victim's distance from the centre times the push factor: it throws the victim outward, the farther out the
// harder.
TEST_F(RobotPushTest, AStuckArrowThrowsATemplateRobotAwayFromTheArenaCentre) {
    struct Case {
        Vector3 at;
        bool heldBySteering;  // the body's velocity is zeroed every frame, as steering and wandering do
    } cases[] = {{{4, 0, 3}, false}, {{-1.2f, 0, -1.6f}, false}, {{0, 0, -5}, true}, {{3, 0, -4}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "victim at " << c.at.x << ", " << c.at.z << (c.heldBySteering ? ", steered" : ""));
        engine::Ref<CommonView> victim, shooter;
        h.LoadScene([&] {
            content::AddBulletPuller();
            GameObject* robot = engine::Templates::Get(content::robot::kRobotTemplate);
            victim = engine::Instantiate(robot, c.at, Quaternion::identity())->GetComponent<CommonView>();
            shooter =
                engine::Instantiate(robot, {9, 0, 9}, Quaternion::identity())->GetComponent<CommonView>();
        });
        h.Step(1);
        GameObject* arrow = engine::Instantiate(engine::Templates::Get(content::robot::kProjectileTemplate));
        auto* view = arrow->GetComponent<game::BulletView>();
        view->isThisCrossBowBullet = true;
        view->playerCommonView = shooter.get();
        view->damage = 10;
        const Vector3 outward = Vector3(c.at.x, 0, c.at.z).normalized();
        const Vector3 from = c.at + outward * 2.f + Vector3(0, 1.1f, 0);
        arrow->transform()->SetPosition(from);
        arrow->SetActive(true);
        view->isShoot = true;
        view->bulletRb->SetVelocity(-outward * 8.f);
        ASSERT_TRUE(h.StepUntil([&] { return arrow->transform()->parent() != nullptr; }, 120));

        const Vector3 stuckAt = victim->transform()->position();
        for (int i = 0; i < 150; ++i) {
            if (c.heldBySteering) victim->playerRb->SetVelocity(Vector3::zero());
            h.Step(1);
        }
        EXPECT_FLOAT_EQ(victim->totalHealth, 90);  // the late hit landed
        const Vector3 moved = victim->transform()->position() - stuckAt;
        const float distance = Vector3(c.at.x, 0, c.at.z).magnitude();
        EXPECT_GT(Vector3::Dot(moved, outward), 0.3f * distance);  // thrown outward, visibly
        EXPECT_LT(Vector3::Cross(moved, outward).magnitude(), 0.1f * moved.magnitude());
        EXPECT_NEAR(moved.y, 0, 1e-3f);  // on the ground plane
    }
}

}  // namespace
