// The boost meter and spin on a test player robot with a laser-family weapon: the meter's thresholds on the
// fight page, the spin's seventeen beams and full turn, the beams themselves, the camera's pull-back and
// return, the held opponents, and the faults the spin must survive.
#include "game/control/player_controller.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/camera_offset.h"
#include "engine/core/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/laser_gun_handler.h"
#include "game/combat/part.h"
#include "game/combat/poison_strike_gun_handler.h"
#include "game/combat/si_fi_gun_handler.h"
#include "game/control/camera_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/screens/ui_game_play.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/support/ui_input.h"

namespace combattest {
namespace {

using game::GunModule;
using game::PlayerController;

// A standing beam like the game's: a trigger rod reaching forward, a body that never falls, never restocked.
GameObject* BeamTemplate() {
    const char* name = "TestBoostBeam";
    if (engine::Templates::Has(name)) return engine::Templates::Get(name);
    GameObject* root = engine::Templates::Create(name);
    root->tag = name;
    auto* view = root->AddComponent<game::BulletView>();
    view->isThisBoostBullet = true;
    view->isDontDistroy = true;
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->isTrigger = true;
    collider->size = {0.3f, 0.3f, 3};
    collider->center = {0, 0, 1.5f};
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    view->bulletRb = body;
    view->bulletRenderer = GameObject::Create("Rod", root->transform())->AddComponent<engine::MeshRenderer>();
    return root;
}

// The three weapons that take their boost beams from the player controller's laser list.
struct LaserKind {
    const char* name;
    GunModule kind;
    std::function<void(GameObject*)> add;
    std::function<int&(GameObject*)> counter;
    std::function<void(GameObject*)> boostShot;
};

template <class Gun>
LaserKind Kind(const char* name, GunModule kind) {
    return {name, kind, [](GameObject* r) { r->AddComponent<Gun>(); },
            [](GameObject* r) -> int& { return r->GetComponent<Gun>()->laserBoostCounter; },
            [](GameObject* r) { r->GetComponent<Gun>()->DoLaserBoostShoot(); }};
}

const LaserKind kKinds[] = {
    Kind<game::LaserGunHandler>("laser", GunModule::laserGun),
    Kind<game::SiFiGunHandler>("sci-fi", GunModule::sifiGun),
    Kind<game::PoisonStrikeGunHandler>("poison", GunModule::poisonStrike),
};

// When a beam was first and last seen standing (frame times, after each frame); -1 = never.
struct Stand {
    double from = -1;
    double to = -1;
};

class PlayerControllerTest : public CombatTest {
protected:
    void TearDown() override {
        engine::Application::isDevelopmentBuild = devBuild_;
        CombatTest::TearDown();
    }

    // The arena with a fight page (meter and button), cameras with a follow offset, a spawner and the boost
    // controller; then the player's robot armed with k and the beams filled as the fight start does.
    void Fight(const LaserKind& k) {
        LoadArena(0, [this] {
            engine::Canvas* canvas = engine::UIFactory::CreateCanvas("FightPage");
            page = canvas->gameObject()->AddComponent<game::UIGamePlay>();
            page->boostFillupImage = engine::UIFactory::CreateImage("BoostFill", canvas->transform());
            page->boostButton =
                engine::UIFactory::CreateImage("BoostButton", canvas->transform())->gameObject();
            GameObject* rig = GameObject::Create("Cameras");
            cameras = rig->AddComponent<game::CameraController>();
            cameras->mainCameraOffset =
                GameObject::Create("Follow", rig->transform())->AddComponent<engine::CameraOffset>();
            spawner = GameObject::Create("Spawner")->AddComponent<game::RobotSpawnController>();
            GameObject* holder = GameObject::Create("PlayerController");
            boost = holder->AddComponent<PlayerController>();
            boost->lasetGunBoostBullet = BeamTemplate();
            boost->laserGunBulletHolder = GameObject::Create("BeamHolder", holder->transform())->transform();
        });
        game::Controller::self->playerController = boost;
        game::Controller::self->cameraController = cameras;
        game::Controller::self->robotSpawnController = spawner;
        player = MakeRobot("Player", {0, 0, 0}, 0, true);
        player.sensing->gameObject()->SetActive(false);
        k.add(player.root.get());
        h.Step(1);
        boost->mainPlayerCommonView = player.hub;
        boost->ReloadBoostBullet();
        ASSERT_EQ(boost->laserboostBulletList.size(), 17u);
    }

    bool ButtonShown() const { return page->boostButton->activeSelf(); }

    // Steps frames of dt for seconds, recording each beam's stand and the robot's turning.
    std::vector<Stand> Watch(float seconds, float dt = 1.f / 60.f) {
        const auto& beams = boost->laserboostBulletList;
        std::vector<Stand> stands(beams.size());
        float yaw = player.root->transform()->eulerAngles().y;
        for (float t = 0; t < seconds; t += dt) {
            h.Step(1, dt);
            const double now = engine::Time::timeAsDouble;
            for (size_t i = 0; i < beams.size() && i < stands.size(); ++i)
                if (beams[i] && beams[i]->activeSelf()) {
                    if (stands[i].from < 0) stands[i].from = now;
                    stands[i].to = now;
                }
            const float next = player.root->transform()->eulerAngles().y;
            turned += std::remainder(next - yaw, 360.f);
            yaw = next;
        }
        return stands;
    }

    // Checks one spin's stands: each of the 17 beams once, in order, about 0.5 s each.
    static void ExpectSpin(const std::vector<Stand>& stands, float dt) {
        ASSERT_GE(stands.size(), 17u);
        for (size_t i = 0; i < 17; ++i) {
            SCOPED_TRACE("beam " + std::to_string(i));
            ASSERT_GE(stands[i].from, 0) << "never stood";
            if (i > 0) EXPECT_GT(stands[i].from, stands[i - 1].from);
            // Placed in one frame, switched off in the first frame 0.5 s after that frame's end.
            EXPECT_LT(stands[i].to - stands[i].from, 0.5 + 1e-4);
            EXPECT_GE(stands[i].to - stands[i].from, 0.5 - dt - 1e-4);
        }
    }

    TestRobot player;
    engine::Ref<game::UIGamePlay> page;
    engine::Ref<game::CameraController> cameras;
    engine::Ref<game::RobotSpawnController> spawner;
    engine::Ref<PlayerController> boost;
    float turned = 0;  // degrees the robot turned while watched
    bool devBuild_ = engine::Application::isDevelopmentBuild;
};

TEST_F(PlayerControllerTest, TheButtonShowsAtTheThresholdAndEachReleaseAsksFourPartsMore) {
    Fight(kKinds[0]);
    EXPECT_FALSE(ButtonShown());
    for (int threshold : {8, 12, 16, 20}) {
        SCOPED_TRACE("threshold " + std::to_string(threshold));
        EXPECT_EQ(boost->numOfPartsToBoost, threshold);
        for (int part = 1; part < threshold; ++part) boost->UpdatePartCounter(1);
        h.StepSeconds(0.4f);
        EXPECT_FALSE(ButtonShown()) << threshold - 1 << " parts";
        EXPECT_NEAR(page->boostFillupImage->fillAmount(), (threshold - 1.f) / threshold, 1e-4f);
        boost->UpdatePartCounter(1);
        EXPECT_TRUE(ButtonShown());
        boost->UpdatePartCounter(1);  // beyond the threshold: still counted, the fill stays full
        EXPECT_TRUE(ButtonShown());
        h.StepSeconds(0.4f);
        EXPECT_NEAR(page->boostFillupImage->fillAmount(), 1, 1e-4f);
        boost->DoReleaseBoost();
        EXPECT_FALSE(ButtonShown());
        EXPECT_EQ(boost->partCounter, 0);
        h.StepSeconds(0.4f);
        EXPECT_NEAR(page->boostFillupImage->fillAmount(), 0, 1e-4f);
        ASSERT_TRUE(h.StepUntil([this] { return !boost->isBoostRunning; }, 300));
    }
}

TEST_F(PlayerControllerTest, OnlyThePlayersCollectedPartsFillTheMeter) {
    Fight(kKinds[0]);
    TestRobot opponent = MakeRobot("Opponent", {0, 0, 6}, 180);
    auto collect = [](TestRobot& robot) {
        auto* part = GameObject::Create("Part")->AddComponent<game::Part>();
        part->targetPlayerCommonView = robot.hub;
        part->UpdateList();
    };
    for (int i = 0; i < 8; ++i) collect(opponent);
    EXPECT_EQ(boost->partCounter, 0);
    for (int i = 0; i < 7; ++i) collect(player);
    EXPECT_FALSE(ButtonShown());
    collect(player);
    EXPECT_EQ(boost->partCounter, 8);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(PlayerControllerTest, ASpinStandsSeventeenBeamsInOrderAndTurnsOnceRound) {
    constexpr float dt = 1.f / 60.f;
    for (const LaserKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Fight(k);
        for (int spin = 1; spin <= 2; ++spin) {
            SCOPED_TRACE("spin " + std::to_string(spin));
            turned = 0;
            boost->DoReleaseBoost();
            EXPECT_TRUE(player.hub->isShootingBoost);
            std::vector<Stand> stands = Watch(2.6f, dt);
            EXPECT_FALSE(boost->isBoostRunning);
            EXPECT_FALSE(player.hub->isShootingBoost);
            EXPECT_FALSE(player.hub->isAttacking);
            ExpectSpin(stands, dt);
            EXPECT_NEAR(turned, 360, 0.5f);
            EXPECT_EQ(k.counter(player.root.get()), 0) << "the refill rewinds the counter";
            for (const auto& beam : boost->laserboostBulletList) EXPECT_FALSE(beam->activeSelf());
        }
    }
}

TEST_F(PlayerControllerTest, ABeamStandsAtTheBoostPointAndHitsAnOpponentFor300) {
    Fight(kKinds[0]);
    TestRobot opponent = MakeRobot("Opponent", {0, 0, 2.5f}, 180);
    opponent.sensing->gameObject()->SetActive(false);
    opponent.hub->totalHealth = 400;
    opponent.health->totalHealthCache = 400;
    kKinds[0].boostShot(player.root.get());
    const auto& beam = boost->laserboostBulletList[0];
    ASSERT_TRUE(beam->activeSelf());
    auto* view = beam->GetComponent<game::BulletView>();
    EXPECT_EQ(view->playerCommonView.get(), player.hub.get());
    EXPECT_FLOAT_EQ(view->damage, 300);
    EXPECT_TRUE(view->isDontDistroy);
    const engine::Transform* point = player.hub->rightGunHolderParent->GetChild(0)
                                         ->GetComponent<game::GunView>()
                                         ->boostShootPointList[0]
                                         .get();
    EXPECT_NEAR((beam->transform()->position() - point->position()).magnitude(), 0, 1e-4f);
    h.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(opponent.hub->totalHealth, 100);
    EXPECT_NEAR((beam->transform()->position() - point->position()).magnitude(), 0, 1e-3f) << "no velocity";
    h.StepSeconds(0.4f);
    EXPECT_FALSE(beam->activeSelf());
    EXPECT_FLOAT_EQ(opponent.hub->totalHealth, 100) << "one hit per beam";
}

TEST_F(PlayerControllerTest, OpponentsStandStillDuringTheSpinAndTheDeadStayDead) {
    Fight(kKinds[0]);
    TestRobot alive = MakeRobot("Alive", {5, 0, 0}, 0);
    TestRobot dead = MakeRobot("Dead", {-5, 0, 0}, 0);
    dead.hub->isPlayerDead = true;
    spawner->opponentPlayerList = {alive.hub, dead.hub};
    boost->DoReleaseBoost();
    EXPECT_TRUE(alive.hub->isGettingAttacked);
    EXPECT_FALSE(dead.hub->isGettingAttacked);
    EXPECT_TRUE(player.hub->isAttacking);
    EXPECT_FALSE(player.hub->isGettingAttacked);
    ASSERT_TRUE(h.StepUntil([this] { return !boost->isBoostRunning; }, 300));
    EXPECT_FALSE(alive.hub->isGettingAttacked);
    EXPECT_FALSE(dead.hub->isGettingAttacked);
}

TEST_F(PlayerControllerTest, TheCameraPullsBackAndEndsAtTheGenerationOffset) {
    Fight(kKinds[0]);
    cameras->mainCameraOffset->offset = {1, 0.5f, -3};
    player.hub->currentGeneration = 1;
    boost->DoReleaseBoost();
    h.StepSeconds(0.5f);
    EXPECT_NEAR(cameras->mainCameraOffset->offset.z, -15, 0.5f);
    cameras->SetOffset(-4);  // a generation growth during the spin: refused
    ASSERT_TRUE(h.StepUntil([this] { return !boost->isBoostRunning; }, 300));
    h.StepSeconds(1.2f);
    const engine::Vector3 end = cameras->mainCameraOffset->offset;
    EXPECT_NEAR(end.x, 0, 1e-4f);
    EXPECT_NEAR(end.y, 0, 1e-4f);
    EXPECT_NEAR(end.z, -2, 1e-4f);
}

// Mend: a release while a spin runs (the development key shows the button at any time) is ignored rather
// than firing a second spin of 17 shots into the same 17 beams.
TEST_F(PlayerControllerTest, AReleaseDuringASpinIsIgnored) {
    Fight(kKinds[0]);
    boost->DoReleaseBoost();
    Watch(0.8f);
    boost->DoReleaseBoost();
    EXPECT_EQ(boost->numOfPartsToBoost, 12);
    Watch(2.2f);
    EXPECT_FALSE(boost->isBoostRunning);
    EXPECT_FALSE(h.LogContains("past the"));
    EXPECT_NEAR(turned, 360, 0.5f) << "one spin only";
}

// Mend: the refill at a spin's end keeps beams still standing; idle ones are reused and more are made.
TEST_F(PlayerControllerTest, TheRefillKeepsStandingBeamsAndReusesIdleOnes) {
    Fight(kKinds[0]);
    const std::vector<engine::Ref<GameObject>> before = boost->laserboostBulletList;
    kKinds[0].boostShot(player.root.get());  // beam 0 stands
    h.Step(1);
    boost->ReloadBoostBullet();
    const auto& after = boost->laserboostBulletList;
    ASSERT_TRUE(before[0]);
    EXPECT_TRUE(before[0]->activeSelf()) << "a standing beam is not destroyed";
    ASSERT_EQ(after.size(), 18u);
    EXPECT_EQ(after.back(), before[0]);  // kept behind the 17 ready ones
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i + 1]) << "idle copy " << i << " reused";
    EXPECT_NE(after[16], before[0]);
    for (int i = 0; i < 17; ++i) EXPECT_FALSE(after[i]->activeSelf());
    EXPECT_EQ(kKinds[0].counter(player.root.get()), 0);
    h.StepSeconds(0.6f);
    EXPECT_FALSE(before[0]->activeSelf());  // its own shot switched it off
    boost->ReloadBoostBullet();
    EXPECT_EQ(boost->laserboostBulletList.size(), 17u);
}

// Mend: two boost shots in one (slow) frame each take a beam of their own.
TEST_F(PlayerControllerTest, TwoShotsInOneFrameStandTwoBeams) {
    Fight(kKinds[0]);
    kKinds[0].boostShot(player.root.get());
    player.root->transform()->SetEulerAngles({0, 90, 0});
    kKinds[0].boostShot(player.root.get());
    const auto& beams = boost->laserboostBulletList;
    EXPECT_TRUE(beams[0]->activeSelf());
    EXPECT_TRUE(beams[1]->activeSelf());
    EXPECT_FALSE(beams[2]->activeSelf());
    EXPECT_EQ(kKinds[0].counter(player.root.get()), 2);
    h.StepSeconds(0.6f);
    EXPECT_FALSE(beams[0]->activeSelf());
    EXPECT_FALSE(beams[1]->activeSelf());
}

// Mend: a slow spin still stands every beam once.
TEST_F(PlayerControllerTest, ASpinOfSlowFramesStandsEveryBeamOnce) {
    constexpr float dt = 0.1f;
    Fight(kKinds[1]);
    boost->DoReleaseBoost();
    std::vector<Stand> stands = Watch(4, dt);
    EXPECT_FALSE(boost->isBoostRunning);
    ExpectSpin(stands, dt);
}

// Mend: a boost shot past the end of the boost list fires nothing instead of reading beyond it.
TEST_F(PlayerControllerTest, AShotPastTheListsEndFiresNothing) {
    for (int counter : {17, 40, -1}) {
        SCOPED_TRACE(counter);
        Fight(kKinds[2]);
        kKinds[2].counter(player.root.get()) = counter;
        kKinds[2].boostShot(player.root.get());
        for (const auto& beam : boost->laserboostBulletList) EXPECT_FALSE(beam->activeSelf());
        EXPECT_TRUE(h.LogContains("past the 17 boost beams"));
        h.Step(40);
    }
}

// Mend: the "u" key shows the boost button in development runs only.
TEST_F(PlayerControllerTest, TheUKeyShowsTheButtonOnlyInDevelopmentRuns) {
    for (bool dev : {true, false}) {
        SCOPED_TRACE(dev ? "development" : "release");
        Fight(kKinds[0]);
        engine::Application::isDevelopmentBuild = dev;
        test::UiInput ui(h);
        ui.PressKey(engine::KeyCode::U);
        EXPECT_EQ(ButtonShown(), dev);
    }
}

// Mend: a burst that ends during the spin does not free the robot to steer and fire mid-spin.
TEST_F(PlayerControllerTest, ABurstEndingMidSpinKeepsTheRobotHeldUntilTheSpinEnds) {
    Fight(kKinds[0]);
    player.attack->deltaTimeCounter = 1;
    player.attack->GetReadyToFire();
    ASSERT_TRUE(player.hub->isAttacking);
    h.Step(2);
    boost->DoReleaseBoost();
    h.StepSeconds(0.5f);  // the burst's third bolt has left
    EXPECT_FALSE(player.attack->isShooting);
    EXPECT_TRUE(player.hub->isAttacking);
    h.StepSeconds(1);
    EXPECT_TRUE(player.hub->isAttacking);
    ASSERT_TRUE(h.StepUntil([this] { return !boost->isBoostRunning; }, 300));
    EXPECT_FALSE(player.hub->isAttacking);
}

}  // namespace
}  // namespace combattest
