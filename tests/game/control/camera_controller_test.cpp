#include "game/control/camera_controller.h"

#include <cmath>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_offset.h"
#include "engine/camera/virtual_camera.h"
#include "game/control/robot_spawn_controller.h"
#include "tests/game/combat/combat_fixture.h"

namespace combattest {
namespace {

using engine::CameraBlendStyle;
using engine::Time;
using game::CameraController;

// What one frame left behind.
struct Sample {
    float timeScale;
    float step;  // fixed physics step
    bool running;
};

// A rig like the game's: the main camera with a brain, the follow camera with its offset extension at
// priority 10, the close-up at 9, and a spawner whose alive count the test sets.
class CameraControllerTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        LoadArena(0, [this] {
            GameObject* eye = GameObject::Create("Main Camera");
            eye->tag = "MainCamera";
            eye->transform()->SetPosition({0, 10, -10});
            auto* lens = eye->AddComponent<engine::Camera>();
            brain = eye->AddComponent<engine::CameraBrain>();
            brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.f};

            follow = GameObject::Create("FollowCam")->AddComponent<engine::VirtualCamera>();
            follow->Priority = 10;
            follow->followOffset = {0, 10, -6.5f};
            offset = follow->gameObject()->AddComponent<engine::CameraOffset>();
            closeUp = GameObject::Create("CloseUp")->AddComponent<engine::VirtualCamera>();
            closeUp->Priority = 9;
            closeUp->followOffset = {2, 2, -3};

            GameObject* pose = GameObject::Create("AssemblyCamPos");
            pose->transform()->SetLocalPosition({1, 2.5f, -30});
            pose->transform()->SetLocalRotation(engine::Quaternion::Euler(12, 5, 0));
            cams = GameObject::Create("CameraController")->AddComponent<CameraController>();
            cams->mainCam = lens;
            cams->cameraBrain = brain;
            cams->virtualCam = follow;
            cams->mainCameraOffset = offset;
            cams->secondActionCam = closeUp;
            cams->assemblyCamPos = pose->transform();
            spawner = GameObject::Create("Spawner")->AddComponent<game::RobotSpawnController>();

            player = MakeRobot("player", {0, 0, 0}, 0, true);
            for (int i = 0; i < 2; ++i) {
                victims[i] = MakeRobot("opponent" + std::to_string(i), {2.f * i - 1, 0, 4}, 180);
                victims[i].hub->playerCameraTargetRefObj =
                    GameObject::Create("CameraTarget", victims[i].root->transform());
            }
        });
        game::Controller::self->cameraController = cams;
        game::Controller::self->robotSpawnController = spawner;
        follow->Follow = player.root->transform();
        follow->LookAt = player.root->transform();
        h.Step(2);
    }
    void TearDown() override {
        CombatTest::TearDown();
        Time::fixedDeltaTime = 0.02f;
    }

    // Steps frames of dt until the slow motion has ended, recording each one.
    std::vector<Sample> RunSlowMotion(float dt, int maxFrames = 2000) {
        std::vector<Sample> samples;
        for (int i = 0; i < maxFrames && cams->isSlowMotionRunning; ++i) {
            h.Step(1, dt);
            samples.push_back({Time::timeScale, Time::fixedDeltaTime, cams->isSlowMotionRunning});
        }
        return samples;
    }

    engine::Ref<engine::CameraBrain> brain;
    engine::Ref<engine::VirtualCamera> follow, closeUp;
    engine::Ref<engine::CameraOffset> offset;
    engine::Ref<CameraController> cams;
    engine::Ref<game::RobotSpawnController> spawner;
    TestRobot player, victims[2];
};

TEST_F(CameraControllerTest, AKillThatLeavesOpponentsSlowsTimeAndThePhysicsStepWithoutTouchingTheCamera) {
    struct Case {
        float dt;
    } cases[] = {{1.f / 30}, {1.f / 60}, {1.f / 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        spawner->aliveOpponentCounter = 1;
        h.Step(1, c.dt);
        cams->DoActionSequence(player.hub.get(), victims[0].hub.get());
        ASSERT_TRUE(cams->isSlowMotionRunning);
        const std::vector<Sample> s = RunSlowMotion(c.dt);
        ASSERT_FALSE(s.empty());
        ASSERT_FALSE(s.back().running);

        // Down: the step follows the scale (0.01 at 1, 0.003 at 0.3) and the bottom comes within 0.5 s.
        size_t i = 0;
        float previous = 1;
        for (; i < s.size() && s[i].timeScale > 0.3f + 1e-5f; ++i) {
            EXPECT_LT(s[i].timeScale, previous);
            EXPECT_NEAR(s[i].step, 0.01f * s[i].timeScale, 1e-6f);
            previous = s[i].timeScale;
        }
        ASSERT_LT(i, s.size());
        EXPECT_LE((i + 1) * c.dt, 0.5f + c.dt);
        EXPECT_NEAR(s[i].step, 0.003f, 1e-6f);

        // Hold: 0.3 s of game time at 0.3, one second of real time.
        size_t hold = 0;
        for (; i < s.size() && std::fabs(s[i].timeScale - 0.3f) < 1e-5f; ++i, ++hold)
            EXPECT_NEAR(s[i].step, 0.003f, 1e-6f);
        EXPECT_NEAR(hold * c.dt, 1.f, 1.5f * c.dt);

        // Up: 50 frames whatever their length, with the step back at 0.02, ending at exactly 1.
        size_t up = 0;
        previous = 0.3f;
        for (; i < s.size() && s[i].timeScale < 1; ++i, ++up) {
            EXPECT_FLOAT_EQ(s[i].step, 0.02f);
            EXPECT_GT(s[i].timeScale, previous);
            previous = s[i].timeScale;
        }
        ASSERT_LT(i, s.size());
        EXPECT_EQ(up + 1, 50u);  // the 50th frame reaches 1
        EXPECT_FLOAT_EQ(Time::timeScale, 1);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);

        // The camera never moved off the player.
        EXPECT_EQ(closeUp->Priority.value(), 9);
        EXPECT_EQ(brain->ActiveVirtualCamera(), follow.get());
        EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::EaseInOut);
        EXPECT_FALSE(closeUp->Follow);
    }
}

TEST_F(CameraControllerTest, TheLastKillCutsToTheVictimFor06SecondsAndEasesBackOver02) {
    spawner->aliveOpponentCounter = 0;
    cams->DoActionSequence(player.hub.get(), victims[1].hub.get());
    engine::Transform* target = victims[1].hub->playerCameraTargetRefObj->transform();
    EXPECT_EQ(closeUp->Follow, target);
    EXPECT_EQ(closeUp->LookAt, target);
    EXPECT_EQ(closeUp->Priority.value(), 12);
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::Cut);

    // A cut: the very next frame shows the close-up, with no blend.
    h.Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), closeUp.get());
    EXPECT_FALSE(brain->IsBlending());
    const engine::Vector3 seen = cams->mainCam->transform()->position();
    EXPECT_LT((seen - (target->position() + closeUp->followOffset)).magnitude(), 1e-4f);

    // Time runs on at full speed for 0.6 s, then the slow-down begins and the blend becomes ease-in.
    const float cutStart = Time::time;
    ASSERT_TRUE(h.StepUntil([] { return Time::timeScale < 1; }, 100));
    EXPECT_NEAR(Time::time - cutStart, 0.6f, 2.f / 60);
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::EaseIn);

    RunSlowMotion(1.f / 60);
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::EaseIn);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.2f);
    EXPECT_EQ(closeUp->Priority.value(), 9);
    EXPECT_FALSE(closeUp->Follow);
    EXPECT_FALSE(closeUp->LookAt);

    // Back to the follow camera in a 0.2 s blend, from the frame the slow motion ended.
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow.get());
    EXPECT_TRUE(brain->IsBlending());
    h.StepSeconds(0.2f);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraControllerTest, ASecondKillDuringASlowMotionChangesNothing) {
    spawner->aliveOpponentCounter = 1;
    cams->DoActionSequence(player.hub.get(), victims[0].hub.get());
    const std::vector<Sample> alone = RunSlowMotion(1.f / 60);

    spawner->aliveOpponentCounter = 1;
    cams->DoActionSequence(player.hub.get(), victims[0].hub.get());
    std::vector<Sample> both;
    for (int i = 0; i < 10; ++i) {
        h.Step(1);
        both.push_back({Time::timeScale, Time::fixedDeltaTime, cams->isSlowMotionRunning});
    }
    // The last opponent falls meanwhile: still no cut, no new target, no second slow motion.
    spawner->aliveOpponentCounter = 0;
    cams->DoActionSequence(player.hub.get(), victims[1].hub.get());
    EXPECT_EQ(closeUp->Follow, victims[0].hub->playerCameraTargetRefObj->transform());
    EXPECT_EQ(closeUp->Priority.value(), 9);
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::EaseInOut);
    const std::vector<Sample> rest = RunSlowMotion(1.f / 60);
    both.insert(both.end(), rest.begin(), rest.end());

    // One slow motion of the same course (the hold's end may fall a frame apart on a later clock).
    EXPECT_NEAR(static_cast<double>(both.size()), static_cast<double>(alone.size()), 1.0);
    for (size_t i = 0; i < 40 && i < alone.size() && i < both.size(); ++i) {
        EXPECT_FLOAT_EQ(both[i].timeScale, alone[i].timeScale) << "frame " << i;
        EXPECT_FLOAT_EQ(both[i].step, alone[i].step) << "frame " << i;
    }
}

TEST_F(CameraControllerTest, OnlyThePlayersOrdinaryKillsPlayTheShot) {
    struct Case {
        const char* what;
        bool byPlayer;
        bool boostShot;
        bool plays;
    } cases[] = {
        {"the player's ordinary shot", true, false, true},
        {"the player's boost shot", true, true, false},
        {"an opponent's shot", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spawner->aliveOpponentCounter = 5;
        TestRobot victim = MakeRobot("victim", {3, 0, 3});
        h.Step(1);
        game::CommonView* killer = c.byPlayer ? player.hub.get() : victims[0].hub.get();
        victim.health->ReduceHealth(killer, 500, {3, 1, 0}, c.boostShot);
        ASSERT_TRUE(victim.hub->isPlayerDead);
        EXPECT_EQ(cams->isSlowMotionRunning, c.plays);
        EXPECT_EQ(Time::timeScale < 1, c.plays);
        RunSlowMotion(1.f / 60);
    }
}

TEST_F(CameraControllerTest, TheFollowOffsetBlendsToEachGenerationsOffsetInOneSecond) {
    // The first blend of a level starts from the zero offset the level set-up leaves.
    cams->ResetCameraOffset();
    player.hub->noOfPartsToUpgradeGeneration = 1;
    while (player.hub->generationalPartsList.size() < 3)
        player.hub->generationalPartsList.push_back(player.hub->generationalPartsList[0]);
    struct Case {
        int generation;
        float from, to;
    } cases[] = {{1, 0, -2}, {2, -2, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generation);
        player.hub->CheckToUpdateGeneration();  // one kill grows it
        ASSERT_EQ(player.hub->currentGeneration, c.generation);
        for (int frame = 1; frame <= 60; ++frame) {
            h.Step(1);
            const engine::Vector3 o = offset->offset;
            ASSERT_TRUE(std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.z));
            EXPECT_FLOAT_EQ(o.x, 0);
            EXPECT_FLOAT_EQ(o.y, 0);
            // Linear on the z axis; the growth's own frame counts as the first sixtieth.
            const float t = std::fmin(1.f, (frame + 1) / 60.f);
            EXPECT_NEAR(o.z, c.from + (c.to - c.from) * t, 1e-4f) << "frame " << frame;
        }
        EXPECT_FLOAT_EQ(offset->offset.z, c.to);
    }
    // An opponent's growth leaves the player's camera alone.
    victims[0].hub->noOfPartsToUpgradeGeneration = 1;
    victims[0].hub->generationalPartsList.push_back(victims[0].hub->generationalPartsList[0]);
    victims[0].hub->CheckToUpdateGeneration();
    ASSERT_EQ(victims[0].hub->currentGeneration, 1);
    h.Step(30);
    EXPECT_FLOAT_EQ(offset->offset.z, -4);
}

TEST_F(CameraControllerTest, OffsetBlendsFromZeroStayFiniteAndResetIsImmediate) {
    struct Case {
        engine::Vector3 start;
        float to;
    } cases[] = {{{0, 0, 0}, -2}, {{0, 0, 0}, 0}, {{0, 0, -4}, 0}, {{1, 2, -3}, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        offset->offset = c.start;
        cams->SetOffset(c.to);
        for (int frame = 0; frame < 62; ++frame) {
            const engine::Vector3 o = offset->offset;
            ASSERT_TRUE(std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.z)) << "frame " << frame;
            h.Step(1);
        }
        EXPECT_LT((offset->offset - engine::Vector3(0, 0, c.to)).magnitude(), 1e-5f);
        cams->ResetCameraOffset();
        EXPECT_EQ(offset->offset, engine::Vector3::zero());
    }
}

TEST_F(CameraControllerTest, TheAssemblyViewPutsTheCameraExactlyAtThePoseWithTheBrainOff) {
    // The pose is read as local values even under a moved parent.
    GameObject* parent = GameObject::Create("Stand");
    parent->transform()->SetPosition({5, 5, 5});
    parent->transform()->SetEulerAngles({0, 90, 0});
    cams->assemblyCamPos->SetParent(parent->transform(), false);
    closeUp->Priority = 12;
    h.Step(1);

    cams->InitializeAssemblyCam();
    engine::Transform* eye = cams->mainCam->transform();
    EXPECT_FALSE(brain->enabled());
    EXPECT_FLOAT_EQ(cams->mainCam->fieldOfView, 35);
    EXPECT_EQ(closeUp->Priority.value(), 9);
    h.Step(10);  // the rig leaves it there
    EXPECT_EQ(eye->position(), engine::Vector3(1, 2.5f, -30));
    EXPECT_EQ(eye->rotation(), cams->assemblyCamPos->localRotation());
    EXPECT_FLOAT_EQ(cams->mainCam->fieldOfView, 35);

    // The fight view hands the camera back to the rig, which shows the follow camera on its new target.
    cams->InitializeGamePlayCam(victims[0].root->transform());
    EXPECT_TRUE(brain->enabled());
    EXPECT_EQ(follow->Follow, victims[0].root->transform());
    EXPECT_EQ(follow->LookAt, victims[0].root->transform());
    h.Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow.get());
    EXPECT_LT(
        (eye->position() - (victims[0].root->transform()->position() + follow->followOffset)).magnitude(),
        1e-4f);
}

TEST_F(CameraControllerTest, MissingSceneLinksAreSkipped) {
    cams->secondActionCam = nullptr;
    cams->mainCameraOffset = nullptr;
    cams->cameraBrain = nullptr;
    cams->assemblyCamPos = nullptr;
    victims[0].hub->playerCameraTargetRefObj = nullptr;
    spawner->aliveOpponentCounter = 0;
    cams->SetOffset(-2);
    cams->ResetCameraOffset();
    cams->InitializeAssemblyCam();
    cams->InitializeGamePlayCam();
    cams->DoActionSequence(player.hub.get(), victims[0].hub.get());
    RunSlowMotion(1.f / 60);
    EXPECT_FALSE(cams->isSlowMotionRunning);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_EQ(offset->offset, engine::Vector3::zero());
}

}  // namespace
}  // namespace combattest
