/*
 * Steps small scenes frame by frame and checks how PlayerView walks, turns and stops a robot. Load
 * builds a round arena and a spawner, lets the test add robots through a callback, and then hands
 * both objects to the controller. Tests that expect walking set the global movement flag after
 * Load and then advance the harness. The outcome is read back from the goal point, the body's
 * velocity, the yaw and the animator's Run flag, and several tests overwrite the goal or a hub
 * flag between frames to force a situation.
 */
#include "game/combat/player_view.h"

#include <cmath>
#include <functional>
#include <vector>

#include "game/control/robot_spawn_controller.h"
#include "tests/game/combat/combat_fixture.h"

namespace combattest {
namespace {

using engine::Quaternion;
using game::PlayerView;

constexpr float kArenaRadius = 3;

// Opponents with their wandering brain in a small round arena with a spawner in the registry.
class PlayerViewTest : public CombatTest {
protected:
    void Load(const std::function<void()>& build = {}) {
        LoadArena(0, [this, build] {
            arena = engine::GameObject::Create("RoundArena")->AddComponent<game::LevelView>();
            arena->radious = kArenaRadius;
            spawner = engine::GameObject::Create("Spawner")->AddComponent<game::RobotSpawnController>();
            if (build) build();
        });
        // Both are assigned after LoadArena has returned, so a build callback cannot count on
        // reaching them through Controller::self. The arena and spawner members are already set
        // when it runs.
        game::Controller::self->levelController->currentLevelView = arena;
        game::Controller::self->robotSpawnController = spawner;
    }
    static TestRobot Walker(const std::string& name, const Vector3& at, float yaw = 0, bool player = false) {
        TestRobot r = MakeRobot(name, at, yaw, player, 1.f,
                                [](engine::GameObject* root) { root->AddComponent<PlayerView>(); });
        r.sensing->gameObject()->SetActive(false);  // no attacks of their own
        return r;
    }
    // Dereferences without a check, so it needs a robot whose hub has its PlayerView, as those
    // from Walker do.
    static PlayerView& View(const TestRobot& r) { return *r.hub->playerView; }
    static bool Runs(const TestRobot& r) { return r.animator->GetBool("Run"); }
    static float Yaw(const TestRobot& r) { return r.root->transform()->eulerAngles().y; }

    engine::Ref<game::LevelView> arena;
    engine::Ref<game::RobotSpawnController> spawner;
};

TEST_F(PlayerViewTest, AnOpponentWalksFromArenaPointToArenaPoint) {
    TestRobot r;
    Load([&] { r = Walker("Opponent", {0, 0, 0}); });
    game::GlobalData::isStartMovement = true;
    int arrivals = 0;
    Vector3 point = View(r).nextMovePosition;
    float farthest = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        // Taken before the step because the goal changes inside it. An arrival is a change of goal
        // made within kArrivalDistance of the old one, with 0.05 to spare for the frame's
        // movement. The first pick, away from zero, does not count, nor does a goal dropped
        // farther off.
        const Vector3 before = r.root->transform()->position();
        h.Step(1);
        const Vector3 next = View(r).nextMovePosition;
        if (next != point) {
            EXPECT_LE(next.magnitude(), kArenaRadius + 1e-3f);
            EXPECT_FLOAT_EQ(next.y, 0);
            if (point != Vector3::zero() &&
                (before - point).magnitude() <= PlayerView::kArrivalDistance + 0.05f)
                ++arrivals;
            point = next;
        }
        farthest = std::max(farthest, r.root->transform()->position().magnitude());
    }
    EXPECT_GE(arrivals, 3);
    EXPECT_LE(farthest, kArenaRadius + 0.5f);
    EXPECT_TRUE(Runs(r));
}

TEST_F(PlayerViewTest, OpponentsStandWhereTheyWereSpawnedWhenWanderingIsOff) {
    struct Case {
        const char* what;
        bool player;
        std::function<void(game::RobotSpawnController&)> apply;
    } cases[] = {
        {"tutorial", false, [](game::RobotSpawnController& s) { s.isThisTurorialLevel = true; }},
        {"debug switch", false, [](game::RobotSpawnController& s) { s.isDebugNotMoveOpponent = true; }},
        {"player's robot", true, [](game::RobotSpawnController&) {}},
        {"before the fight", false,
         [](game::RobotSpawnController&) { game::GlobalData::isStartMovement = false; }},
    };
    for (const Case& c : cases) {
        TestRobot r;
        // Each pass loads a new spawner, so a switch set on one does not reach the next case. The
        // changes are applied after the movement flag is raised, because the last case lowers that
        // global again.
        Load([&] { r = Walker("Robot", {1, 0, 1}, 30, c.player); });
        game::GlobalData::isStartMovement = true;
        c.apply(*spawner);
        h.StepSeconds(3);
        EXPECT_LT((r.root->transform()->position() - Vector3(1, 0, 1)).magnitude(), 1e-4f) << c.what;
        // Zero means that no goal was ever picked, which is stricter than the robot merely
        // standing still.
        EXPECT_EQ(View(r).nextMovePosition, Vector3::zero()) << c.what;
        EXPECT_FALSE(Runs(r)) << c.what;
    }
}

TEST_F(PlayerViewTest, ArrivingPicksTheNextPointInTheSameFrameAndWalksOn) {
    TestRobot r;
    Load([&] { r = Walker("Opponent", {1, 0, 0}); });
    game::GlobalData::isStartMovement = true;
    h.Step(2);
    // A goal only 0.25 away has to count as reached, so the next frame must replace it. Full speed
    // in that same frame shows that no idle frame falls between two goals.
    const Vector3 near = r.root->transform()->position() + Vector3(0.25f, 0, 0);
    View(r).nextMovePosition = near;
    h.Step(1);
    EXPECT_NE(View(r).nextMovePosition, near);
    EXPECT_NEAR(r.body->velocity().magnitude(), View(r).moveSpeed, 1e-4f);
    EXPECT_TRUE(Runs(r));
}

TEST_F(PlayerViewTest, AnOpponentStandsWhileItAttacksOrThePlayersSpinRunsThenWalksOnToTheSamePoint) {
    // The pointer to member runs the same scenario for both hub flags. The goal must outlast the
    // 30 standing frames, and one frame after the flag clears the robot has to be running to it
    // again.
    for (bool game::CommonView::*flag :
         {&game::CommonView::isAttacking, &game::CommonView::isGettingAttacked}) {
        TestRobot r;
        Load([&] { r = Walker("Opponent", {0, 0, 0}); });
        game::GlobalData::isStartMovement = true;
        h.Step(5);
        ASSERT_TRUE(Runs(r));
        const Vector3 point = View(r).nextMovePosition;
        (*r.hub).*flag = true;
        for (int i = 0; i < 30; ++i) {
            h.Step(1);
            EXPECT_FALSE(Runs(r));
            EXPECT_NEAR(r.body->velocity().magnitude(), 0, 1e-4f);
        }
        EXPECT_EQ(View(r).nextMovePosition, point);
        (*r.hub).*flag = false;
        h.Step(1);
        EXPECT_TRUE(Runs(r));
        EXPECT_EQ(View(r).nextMovePosition, point);
    }
}

TEST_F(PlayerViewTest, TheSnapTurnChangesOnlyTheYawAndKeepsTheFacingWithoutADirection) {
    // Yaw runs from +z toward +x and height is ignored: {3, 5, 3} gives atan2(3, 3) = 45, and {-2,
    // -4, 0} gives -90, read back as 270. The last two targets have no horizontal offset, so the
    // starting 30 stays.
    struct Case {
        Vector3 target;
        float yaw;
    } cases[] = {{{3, 5, 3}, 45}, {{-2, -4, 0}, 270}, {{0, 0, -1}, 180}, {{0, 3, 0}, 30}, {{0, 0, 0}, 30}};
    TestRobot r;
    engine::Ref<engine::GameObject> target;
    Load([&] {
        r = Walker("Opponent", {0, 0, 0}, 30);
        target = engine::GameObject::Create("Target");
    });
    for (const Case& c : cases) {
        r.root->transform()->SetEulerAngles({0, 30, 0});
        target->transform()->SetPosition(c.target);
        View(r).MoveTowardsTarget(target->transform(), false, true, true);
        const Vector3 euler = r.root->transform()->eulerAngles();
        EXPECT_NEAR(euler.y, c.yaw, 1e-2f) << c.target.x << "," << c.target.y << "," << c.target.z;
        // A tiny negative tilt can read back as just under 360. Adding 180, wrapping and
        // subtracting 180 turns 359.9999 into -0.0001, so a deviation to either side passes.
        EXPECT_NEAR(std::fmod(euler.x + 180, 360) - 180, 0, 1e-3f);
        EXPECT_NEAR(std::fmod(euler.z + 180, 360) - 180, 0, 1e-3f);
    }
    // Walking onto the point itself keeps the last facing too.
    View(r).MoveTowardsCustomPos(r.root->transform()->position());
    // The last table case had no direction either and left the yaw at 30, which is what is kept
    // here.
    EXPECT_NEAR(Yaw(r), 30, 1e-2f);
}

TEST_F(PlayerViewTest, AnAttackStartsWithTheRobotFacingItsTarget) {
    TestRobot shooter, target;
    Load([&] {
        shooter = Walker("Shooter", {0, 0, 0});
        target = Walker("Target", {4, 0, 0});
    });
    h.Step(1);
    shooter.attack->InitializeGun(1.5f, 35, game::GunModule::laserGun);
    shooter.attack->currentTargetCommonView = target.hub;
    shooter.attack->GetReadyToFire();
    EXPECT_TRUE(shooter.hub->isAttacking);
    // The target lies along +x, hence 90. No frame runs after GetReadyToFire, so the turn has to
    // happen inside that call.
    EXPECT_NEAR(Yaw(shooter), 90, 1e-2f);
}

TEST_F(PlayerViewTest, AnOpponentThatMakesNoHeadwayGivesItsPointUp) {
    struct Case {
        bool wall;
        bool repicks;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        TestRobot r;
        Load([&] {
            r = Walker("Opponent", {0, 0, 0});
            if (c.wall) {
                auto* wall = engine::GameObject::Create("Wall");
                wall->transform()->SetPosition({0, 1, 1.5f});
                wall->AddComponent<engine::BoxCollider>()->size = {4, 2, 0.5f};
            }
        });
        game::GlobalData::isStartMovement = true;
        const Vector3 behind(0, 0, 7);  // 5.4 units of walking away in 6 s: not reached either way
        // Picked goals lie within 3 of the centre, so a new pick cannot equal this one at 7. The
        // case without a wall shows that a long walk alone is no reason to give up.
        View(r).nextMovePosition = behind;
        h.StepSeconds(6);
        EXPECT_EQ(View(r).nextMovePosition != behind, c.repicks) << "wall " << c.wall;
        if (c.wall) {
            // The wall's near face is at 1.5 - 0.25 = 1.25.
            EXPECT_LT(r.root->transform()->position().z, 1.2f);  // it really was held up
        }
    }
}

}  // namespace
}  // namespace combattest
