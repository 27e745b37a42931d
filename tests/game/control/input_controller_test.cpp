/*
 * Drives an on-screen stick with simulated touches and checks what the input controller makes of
 * them: the robot's speed, its Run flag, its facing, its position and the bursts it fires. The
 * shared setup builds the arena, robot, stick and controller, disables target sensing and waits
 * for the gun to reload. Tests then press, move or release the finger and read the result straight
 * away, so the touch calls themselves must run frames. Bursts are counted by a component on the
 * robot, since the attacking flag alone cannot show how many there were.
 */
#include "game/control/input_controller.h"

#include <vector>

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/laser_gun_handler.h"
#include "game/control/game_joystick.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/support/ui_input.h"

namespace combattest {
namespace {

// Counts the attacks a robot starts: each rise of its attacking flag, seen after every frame.
class AttackCounter : public engine::Behaviour {
    ENGINE_COMPONENT(AttackCounter)
public:
    // Assigned only after the component has been added; until then the update returns early and
    // counts nothing.
    engine::Ref<game::CommonView> robot;
    int attacks = 0;

protected:
    void OnLateUpdate() override {
        if (!robot) return;
        // Only the change from false to true counts: flag values false, true, true, false, true
        // over five frames give 2. Two attacks with no false frame between them would count as
        // one.
        if (robot->isAttacking && !wasAttacking_) ++attacks;
        wasAttacking_ = robot->isAttacking;
    }

private:
    bool wasAttacking_ = false;
};

using engine::Vector2;
using game::InputController;

constexpr float kArenaRadius = 8;

// The player's robot in a round arena, a stick on a screen canvas and the input controller steering it.
class InputControllerTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        LoadArena(0, [this] {
            arena = engine::GameObject::Create("RoundArena")->AddComponent<game::LevelView>();
            arena->radious = kArenaRadius;
            player = MakeRobot("Player", {0, 0, 0}, 0, true);
            engine::Canvas* canvas = engine::UIFactory::CreateCanvas("FightPage");
            stick = engine::UIFactory::CreateJoystick<game::GameJoystick>("Stick", canvas->transform(), 200);
            input = engine::GameObject::Create("InputController")->AddComponent<InputController>();
            input->joystick = stick;
            input->playerCommonView = player.hub;
        });
        // These links can be set only after LoadArena, because its callback is what fills arena
        // and input.
        game::Controller::self->levelController->currentLevelView = arena;
        game::Controller::self->inputController = input;
        player.sensing->gameObject()->SetActive(false);      // no target: shots go to the default point
        player.root->AddComponent<game::LaserGunHandler>();  // its attack ends with the burst's last bolt
        counter = player.root->AddComponent<AttackCounter>();
        counter->robot = player.hub;
        h.Step(1);
        // A fatal failure here keeps the test body from running, so no test counts shots from a
        // gun that was never set up.
        ASSERT_TRUE(player.attack->isGunInitialize);
        game::GlobalData::isStartMovement = true;
        h.StepSeconds(1);                                               // reloaded
        // Test offsets are pixels from this point, so with a radius of 100 an offset of 30 is a
        // deflection of 0.3 and 90 is 0.9.
        centre = test::UiInput::ScreenCentre(stick->background.get());  // radius 100 pixels
    }

    int Bursts() const { return counter->attacks; }
    bool Runs() const { return player.animator->GetBool("Run"); }
    // Length of the velocity only; it says nothing about the direction of travel.
    float Speed() const { return player.body->velocity().magnitude(); }

    TestRobot player;
    engine::Ref<game::LevelView> arena;
    engine::Ref<game::GameJoystick> stick;
    engine::Ref<InputController> input;
    engine::Ref<AttackCounter> counter;
    test::UiInput ui{h};
    Vector2 centre;
};

TEST_F(InputControllerTest, DeflectionsFromThreeTenthsSteerShorterOnesOnlyLoadTheGun) {
    struct Case {
        Vector2 offset;  // pixels from the stick's centre
        bool steers;
    } cases[] = {{{0, 0}, false}, {{0, 29}, false}, {{0, 30}, true}, {{30, 0}, true}, {{0, -300}, true}};
    for (const Case& c : cases) {
        ui.Press(centre);
        ui.MoveTo(centre + c.offset);
        EXPECT_TRUE(stick->isTakingInput);
        EXPECT_TRUE(input->isGunLoaded) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(Runs(), c.steers) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(Speed(), c.steers ? input->moveSpeed : 0, 1e-3f) << c.offset.x << "," << c.offset.y;
        ui.Release();
        h.StepSeconds(1.5f);  // the release fired; let the burst end and the gun reload
        EXPECT_FALSE(Runs());
        EXPECT_NEAR(Speed(), 0, 1e-4f);
    }
    // One burst for each release, whether or not the case steered. The count runs on through the
    // loop, so the wait after each release must be long enough for the next one to find a loaded
    // gun.
    EXPECT_EQ(Bursts(), static_cast<int>(std::size(cases)));
}

TEST_F(InputControllerTest, TheSpeedBoostWalksAtTheBoostSpeed) {
    input->boostMoveSpeed = 8;
    // The closing false shows that clearing the flag brings the normal speed back, not just that
    // setting it raises the speed.
    for (bool boosted : {false, true, false}) {
        player.hub->isHiSpeedMode = boosted;
        ui.Press(centre);
        ui.MoveTo(centre + Vector2(0, 90));
        EXPECT_NEAR(Speed(), boosted ? 8.f : input->moveSpeed, 1e-3f) << boosted;
        ui.Release();
        h.StepSeconds(1.5f);
    }
}

TEST_F(InputControllerTest, ASpeedPickupRaisesTheSpeedForTheBoostTimeOnly) {
    input->boostMoveSpeed = 8;
    player.hub->GetBoost(game::BoostType::speed);
    ui.Press(centre);
    ui.MoveTo(centre + Vector2(0, 90));
    EXPECT_NEAR(Speed(), 8, 1e-3f);
    // 2.5 s plus the frames of the touch stays short of the 3 s boost; the 0.6 s that follows
    // takes the total past 3.1 s.
    h.StepSeconds(2.5f);
    EXPECT_NEAR(Speed(), 8, 1e-3f);
    h.StepSeconds(0.6f);  // 3 s of boost are over; the finger is still on the stick
    EXPECT_NEAR(Speed(), input->moveSpeed, 1e-3f);
    ui.Release();
}

TEST_F(InputControllerTest, ATapFiresOnceOnReleaseAndTheRobotStaysIdle) {
    const engine::Quaternion facing = player.root->transform()->rotation();
    ui.Press(centre);
    EXPECT_EQ(Bursts(), 0);
    EXPECT_FALSE(player.hub->isAttacking);
    ui.Release();
    EXPECT_TRUE(player.hub->isAttacking);  // the first frame without a finger fired
    EXPECT_FALSE(input->isGunLoaded);
    // Long enough for the burst to end and the gun to reload, so a second burst caused by the same
    // tap would be counted.
    h.StepSeconds(3);
    EXPECT_EQ(Bursts(), 1);
    EXPECT_FALSE(Runs());
    EXPECT_LT((player.root->transform()->position()).magnitude(), 1e-3f);
    EXPECT_LT(engine::Quaternion::Angle(player.root->transform()->rotation(), facing), 0.01f);
}

TEST_F(InputControllerTest, AReleaseDuringAnInputPauseFiresWhenThePauseEnds) {
    ui.Press(centre + Vector2(0, 80));
    // The pause must begin before the finger lifts, so that the release falls inside it. The
    // checks then come at about 0.3 s, still paused, and 0.7 s, when the pause is over.
    input->HoldInput(0.5f);
    ui.Release();
    h.StepSeconds(0.3f);
    EXPECT_TRUE(input->isPauseInput);
    EXPECT_TRUE(input->isGunLoaded);  // the pause keeps it
    EXPECT_FALSE(player.hub->isAttacking);
    EXPECT_NEAR(Speed(), 0, 1e-4f);
    h.StepSeconds(0.4f);
    EXPECT_FALSE(input->isPauseInput);
    EXPECT_FALSE(input->isGunLoaded);
    h.StepSeconds(1);
    EXPECT_EQ(Bursts(), 1);
}

TEST_F(InputControllerTest, HoldingTheStickWhileFrozenByAMeleeExchangeFiresOnceAndStandsStill) {
    ui.Press(centre + Vector2(0, 80));
    ui.MoveTo(centre + Vector2(0, 80));
    EXPECT_TRUE(Runs());
    TestRobot holder = MakeRobot("Holder", {5, 0, 5});
    player.health->attackBy = holder.hub;  // the hold lasts while its holder lives
    player.hub->isAttackPause = true;
    h.StepSeconds(3);
    // The finger stays down for the whole 3 s, so a gun that loaded again during the freeze could
    // fire more than once and raise this count.
    EXPECT_EQ(Bursts(), 1);
    EXPECT_NEAR(Speed(), 0, 1e-4f);
    EXPECT_FALSE(Runs());
    player.hub->isAttackPause = false;
    h.Step(2);
    EXPECT_TRUE(Runs());  // the finger is still there: it steers and loads again
    EXPECT_TRUE(input->isGunLoaded);
}

TEST_F(InputControllerTest, AFullReversalTurnsOverSeveralFramesThroughTheShorterArc) {
    player.root->transform()->SetEulerAngles({0, 10, 0});
    // The stick's yaw is atan2(-2, -90), about -178.7 or 181.3 degrees. From 10 the way up is
    // 171.3 degrees and the way down 188.7. Plain interpolation from 10 to -178.7 would take the
    // longer way, which is what this offset is chosen to expose.
    ui.Press(centre + Vector2(-2, -90));  // yaw of about 181: the short way is through 90
    std::vector<float> yaws;
    for (int i = 0; i < 30; ++i) {
        h.Step(1);
        yaws.push_back(player.root->transform()->eulerAngles().y);
    }
    EXPECT_GT(yaws[0], 10.f);  // turned the short way, up through 90, not down through 0
    // An upper bound on the first frame: a robot that snapped to its target would already read
    // about 181.
    EXPECT_LT(yaws[0], 90.f);
    EXPECT_GT(yaws[4], yaws[0]);
    EXPECT_NEAR(yaws.back(), 181.3f, 2.f);
}

TEST_F(InputControllerTest, TheRobotIsKeptInsideTheArenaRadius) {
    struct Case {
        Vector3 start;
        // The last start, {3, 0, 4}, is 5 from the centre and so inside the radius of 8: the clamp
        // must leave it alone rather than push it out to the rim.
        float expectedDistance;
    } cases[] = {{{20, 0, 0}, kArenaRadius}, {{0, 0, -9}, kArenaRadius}, {{3, 0, 4}, 5}};
    ui.Press(centre);  // a finger without deflection: no walking, only the clamp
    for (const Case& c : cases) {
        player.body->SetPosition(c.start);
        h.Step(2);
        const Vector3 at = player.root->transform()->position();
        EXPECT_NEAR(at.magnitude(), c.expectedDistance, 1e-3f) << c.start.x << "," << c.start.z;
        // The clamp may change only the distance; the robot must stay on the same bearing from the
        // centre.
        EXPECT_NEAR(Vector3::Angle(at, c.start), 0, 0.01f);
    }
    // Walking out along the rim slides along the circle.
    player.body->SetPosition({kArenaRadius - 0.5f, 0, 0});
    ui.MoveTo(centre + Vector2(90, 20));
    h.StepSeconds(2);
    EXPECT_LE(player.root->transform()->position().magnitude(), kArenaRadius + 0.1f);
}

TEST_F(InputControllerTest, TheStickMovesNothingOnTheAssemblyScreenAfterDeathOrAfterTheLevelEnd) {
    struct Case {
        const char* what;
        std::function<void()> apply;
    } cases[] = {{"assembly", [this] { input->isInPartSelection = true; }},
                 {"dead", [this] { player.hub->isPlayerDead = true; }},
                 {"stopped", [this] { input->isStopAllInput = true; }}};
    for (const Case& c : cases) {
        // Clears what the previous case set, so each case tests its own block alone. The robot
        // also returns to the origin, which makes its later distance from there the distance it
        // moved.
        input->isInPartSelection = input->isStopAllInput = false;
        player.hub->isPlayerDead = false;
        player.body->SetPosition({0, 0, 0});
        c.apply();
        ui.Press(centre + Vector2(0, 90));
        h.StepSeconds(0.5f);
        ui.Release();
        h.StepSeconds(1);
        EXPECT_LT(player.root->transform()->position().magnitude(), 1e-3f) << c.what;
        EXPECT_FALSE(Runs()) << c.what;
    }
    // The counter is not reset between cases, so this single check covers all three, including
    // shots that come late after a release.
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(InputControllerTest, APressOnTheControllersColliderMovesTheDevelopmentMarkerAndLogsIt) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    input->transform()->SetPosition({3, 3, 0});
    input->gameObject()->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->transform()->SetPosition({0, 0, 5});
    h.Step(1);

    // Projecting the collider's centre gives a tap position that lies over it whatever the screen
    // size.
    const Vector2 screen = camera->WorldToScreenPoint({3, 3, 0}).xy();
    ui.Tap(screen);  // no marker yet: nothing moves, nothing is logged
    // This must come before the marker is assigned. The text is a prefix of the one expected
    // later, so it rules that line out too.
    EXPECT_FALSE(h.LogContains("obj "));
    input->tmpob = marker;
    ui.Tap(screen);
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    EXPECT_NEAR(marker->transform()->position().x, world.x, 1e-3f);
    EXPECT_NEAR(marker->transform()->position().y, world.y, 1e-3f);
    // The marker takes only x and y from the tap and keeps its own depth.
    EXPECT_FLOAT_EQ(marker->transform()->position().z, 5);
    EXPECT_TRUE(h.LogContains("obj ("));
    EXPECT_EQ(input->GetInputPos(), Vector3(world.x, world.y, 0));
    EXPECT_EQ(Bursts(), 0);  // the stick was never touched
}

}  // namespace
}  // namespace combattest
