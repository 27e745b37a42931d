// The end of the fight: the tutorial's short wait, the big-robot assembly and the boss-fight intro.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render_state/light.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/boss_common_view.h"
#include "game/combat/common_view.h"
#include "game/combat/part.h"
#include "game/control/boss_assemble_handler.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/control/input_controller.h"
#include "game/control/level_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui_game_play.h"

namespace game {
namespace {

using engine::Ref;
using engine::Routine;
using engine::Time;

// Seconds from a routine's beginning: the steps are placed on one clock, so waits do not add up their
// frame slack. All in scaled time, stretched by the last kill's slow motion.
engine::WaitAwaiter WaitUntilAt(double start, float at) {
    // The difference is taken in double and only then narrowed to float. A step that resumes late
    // shortens the next wait: if the 0.4 step resumes at start + 0.42, the step at 1.4 waits 0.98
    // seconds, not 1.
    return engine::Wait(static_cast<float>(start + at - Time::timeAsDouble));
}

constexpr float kTutorialWinWait = 1;
// From here to kWinAt the "At" values are seconds on AssembleSequence's clock and must ascend in
// the order of its steps.
constexpr float kStopPlayerAt = 0.4f;
constexpr float kAssembleCamAt = 1.4f;
constexpr float kSpawnBossAt = 2.2f;
constexpr float kRevealSkinAt = 3.0f;
constexpr float kBossFightAt = 5.8f;
constexpr float kWinAt = 7.0f;
// Counted from kSpawnBossAt, so the parts' time runs out at 2.2 + 2.5 = 4.7, before the boss fight
// at 5.8.
constexpr float kPartsTime = 2.5f;   // every carried part has landed in the big robot by then
// Counted from kRevealSkinAt: 3.0 + 2.5 = 5.5, also before kBossFightAt.
constexpr float kRevealTime = 2.5f;  // the skin set's dissolve
constexpr float kPartFlight = 1;
constexpr float kLeanPinWeight = 0.7f;

// A second clock starts here: these times count from the beginning of InitializeBossFight, not of
// the assembly.
constexpr float kJumpAt = 0.5f;
constexpr float kLeaveAt = 1.0f;
constexpr float kLeaveHeight = 15;
// The rise ends at 1.0 + 1 = 2.0, exactly when kDuelArenaAt swaps the arenas.
constexpr float kLeaveTime = 1;
constexpr float kDuelArenaAt = 2.0f;
constexpr float kDuelRobotDropAt = 2.5f;
// The fall ends at 2.5 + 1.2 = 3.7, which must stay before kDuelStartAt.
constexpr float kDuelRobotDropTime = 1.2f;
constexpr float kLandingAt = 3.2f;
constexpr float kDuelStartAt = 3.9f;
constexpr int kAssembleCamPriority = 12;
// Higher than the assembly camera's priority, which is never lowered again, so the duel camera can
// take over from it.
constexpr int kBossFightCamPriority = 15;
// The same heading as a yaw of 80.
constexpr float kDuelLightYaw = -280;
constexpr float kDuelLightIntensity = 0.7f;

CameraController* Cameras() {
    return Controller::self ? Controller::self->cameraController.get() : nullptr;
}

UIGamePlay* FightPage() {
    return UIGamePlay::Instance.get();
}

void SetShown(const Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The scene light at pitch 45 and roll 90, turned to the yaw given.
void TurnLight(float yaw) {
    if (CameraController* cameras = Cameras(); cameras && cameras->directionalLight)
        cameras->directionalLight->transform()->SetEulerAngles({45, yaw, 90});
}

// The player's duel robot drops onto the duel arena, its rig off for the fall and back on when it lands.
void DropDuelRobot(BossCommonView& duelRobot) {
    if (duelRobot.bossRagdoll) duelRobot.bossRagdoll->mode = engine::RagdollMode::Disabled;
    // The completion callback runs after this function has returned, so it holds a Ref and tests
    // it again instead of using the parameter.
    Ref<BossCommonView> robot = &duelRobot;
    // InQuart starts slowly: halfway through the time only 1/16 of the height is covered. The
    // landing trigger, 0.7 seconds into the fall, comes when about 12% is done.
    engine::tween::LocalMoveY(duelRobot.transform(), 0, kDuelRobotDropTime)
        .SetEase(engine::Ease::InQuart)
        .OnComplete([robot] {
            if (robot && robot->bossRagdoll) robot->bossRagdoll->mode = engine::RagdollMode::Active;
        });
}

}  // namespace

// A non-null result also proves that Controller::self is set, which callers rely on. The pointer
// is meant for use before the next co_await; after a wait it is looked up again.
CommonView* LevelController::LivingPlayer() const {
    if (!Controller::self) return nullptr;
    // The player's robot is the assembly robot that the fight page handed to the stick.
    CommonView* player = nullptr;
    if (Controller::self->inputController) player = Controller::self->inputController->playerCommonView.get();
    // The fallback is for an empty stick reference only. A dead robot on the stick is not replaced
    // and gives null.
    if (!player && Controller::self->robotAssembleController)
        player = Controller::self->robotAssembleController->robotCView.get();
    return player && !player->isPlayerDead ? player : nullptr;
}

// Asked after the waits, because the level can be lost or the player can die during them. Once it
// returns true, LivingPlayer() may be dereferenced without a test until the routine waits again.
bool LevelController::SequenceGoesOn() const {
    return !GlobalData::isGameOver && LivingPlayer() != nullptr;
}

void LevelController::OnAllOpponentDead() {
    // A lost level stays lost: opponents that fight on after it must not start the end of the fight.
    if (GlobalData::isGameOver) return;
    CommonView* player = LivingPlayer();
    if (!player) return;
    if (UIGamePlay* page = FightPage()) SetShown(page->boostPanel, false);
    player->UpdateAnimation(AnimationType::idle);
    // Without this the body would keep its last speed and slide on in the idle pose.
    if (player->playerRb) player->playerRb->SetVelocity(engine::Vector3::zero());
    const bool tutorial =
        Controller::self->robotSpawnController && Controller::self->robotSpawnController->isThisTurorialLevel;
    if (tutorial)
        StartRoutine(DoWaitAndGameOver());
    else
        StartRoutine(AssembleSequence());
}

Routine LevelController::DoWaitAndGameOver() {
    co_await engine::Wait(kTutorialWinWait);
    OnLevelFinish(true);
}

// Each step waits for its place on the clock and then checks SequenceGoesOn, so a loss in between
// ends the routine without a win. It finishes in one of two ways: a boss level hands over to the
// duel, any other level is won at 7 seconds.
Routine LevelController::AssembleSequence() {
    const double start = Time::timeAsDouble;

    co_await WaitUntilAt(start, kStopPlayerAt);
    if (!SequenceGoesOn()) co_return;
    {
        CommonView* player = LivingPlayer();
        // The light from behind the big robot: the yaw (0 to 360) opposite to the player's facing.
        const engine::Vector3 back = -player->transform()->forward();
        // Yaw is measured from +z towards +x, hence x before z. A player facing +x gives back =
        // (-1, 0, 0), atan2 gives -90, and the next line makes it 270.
        float yaw = std::atan2(back.x, back.z) * engine::Mathf::Rad2Deg;
        if (yaw < 0) yaw += 360;
        TurnLight(yaw);
        if (player->currentRagdoll) {
            player->currentRagdoll->pinWeight = kLeanPinWeight;
            player->currentRagdoll->gameObject()->SetActive(false);
        }
        if (InputController* input = Controller::self->inputController.get()) {
            input->isPauseInput = true;
            input->isStopAllInput = true;  // for the rest of the scene
        }
        if (player->playerAnim) player->playerAnim->SetBool("Run", false);
    }

    co_await WaitUntilAt(start, kAssembleCamAt);
    if (!SequenceGoesOn()) co_return;
    if (CommonView* player = LivingPlayer(); player->playerAnim) player->playerAnim->SetBool("Run", false);
    if (CameraController* cameras = Cameras(); cameras && cameras->boosAssembleCam)
        cameras->boosAssembleCam->Priority = kAssembleCamPriority;  // the view blends to the big robot

    co_await WaitUntilAt(start, kSpawnBossAt);
    if (!SequenceGoesOn()) co_return;
    {
        CommonView* player = LivingPlayer();
        // An arena without a big robot logs an error, but the sequence goes on, so the level can
        // still be won.
        if (BossAssembleHandler* boss = currentLevelView ? currentLevelView->bossAssembler.get() : nullptr)
            boss->SpawnBossForAssemble(player->playerBossSpawnPos.get());
        else
            engine::Debug::LogError("LevelController: the arena has no big robot to assemble");
        if (player->attackPusleHandler) player->attackPusleHandler->gameObject()->SetActive(false);
        // Started, not awaited: the parts fly while this routine goes on to reveal the skin at
        // 3.0.
        StartRoutine(GivePartsToPlayerBoss(kPartsTime));
    }

    co_await WaitUntilAt(start, kRevealSkinAt);
    if (!SequenceGoesOn()) co_return;
    if (currentLevelView && currentLevelView->bossAssembler)
        currentLevelView->bossAssembler->ActiveThisPart(kRevealTime);

    co_await WaitUntilAt(start, kBossFightAt);
    if (!SequenceGoesOn()) co_return;
    if (currentLevelView && currentLevelView->isThisBossLevel) {
        MoveToBossFight();
        // No win is reported on this path, since the duel still has to be fought.
        co_return;
    }

    co_await WaitUntilAt(start, kWinAt);
    if (!SequenceGoesOn()) co_return;
    OnLevelFinish(true);
}

Routine LevelController::GivePartsToPlayerBoss(float totalTime) {
    CommonView* player = LivingPlayer();
    // The empty test also keeps the division below from dividing by zero.
    if (!player || player->collectedPartsList.empty()) co_return;
    // A snapshot: parts still arriving join the carried list (and still count for the coins) but do not
    // fly into the big robot.
    const std::vector<Ref<Part>> parts = player->collectedPartsList;
    // One second is held back for the last part's flight, so totalTime must be above 1. Five parts
    // in 2.5 seconds leave 0.3 seconds apart, at 0 to 1.2, and the last lands at 2.2.
    const float step = (totalTime - 1) / static_cast<float>(parts.size());
    // Looping over the copy also keeps the iteration valid when the carried list grows during a
    // wait.
    for (const Ref<Part>& part : parts) {
        if (!SequenceGoesOn()) co_return;
        player = LivingPlayer();
        if (part && player->playerBossSpawnPos) {
            // The collider goes off before the object is switched on, so the part cannot bump into
            // anything on its way.
            if (part->col) part->col->SetEnabled(false);
            part->gameObject()->SetActive(true);
            part->MoveToTargetBigBoss(player->playerBossSpawnPos.get(), kPartFlight);
        }
        co_await engine::Wait(step);
    }
}

void LevelController::MoveToBossFight() {
    StartRoutine(InitializeBossFight());
}

Routine LevelController::InitializeBossFight() {
    const double start = Time::timeAsDouble;
    if (GlobalData::isGameOver || !currentLevelView) co_return;
    // Held across the waits below and tested at each use, as the object may be gone by then.
    Ref<BossAssembleHandler> boss = currentLevelView->bossAssembler;
    if (UIGamePlay* page = FightPage()) SetShown(page->rankPlacePanel, false);

    co_await WaitUntilAt(start, kJumpAt);
    if (!SequenceGoesOn()) co_return;
    if (boss && boss->bossAnim) boss->bossAnim->SetBool("Jump", true);

    co_await WaitUntilAt(start, kLeaveAt);
    if (!SequenceGoesOn()) co_return;
    if (boss) engine::tween::LocalMoveY(boss->transform(), kLeaveHeight, kLeaveTime);

    co_await WaitUntilAt(start, kDuelArenaAt);
    // The level view is tested again here because the check at the start says nothing about the
    // time after a wait.
    if (!SequenceGoesOn() || !currentLevelView) co_return;
    if (currentLevelView->bossArena) currentLevelView->bossArena->SetActive(true);
    if (currentLevelView->playArena) currentLevelView->playArena->SetActive(false);
    // The robot is only hidden. It has to stay alive, because the later steps still ask
    // SequenceGoesOn, which needs a living player.
    LivingPlayer()->gameObject()->SetActive(false);
    if (UIGamePlay* page = FightPage()) {
        SetShown(page->bossFightPanel, true);
        if (page->playerImage) page->playerImage->sprite = currentLevelView->bigPlayerImage;
        if (page->opponentPlayerImage) page->opponentPlayerImage->sprite = currentLevelView->bigBossImage;
    }
    if (CameraController* cameras = Cameras()) {
        // The camera change belongs to the same moment as the arena swap; a blend would show the
        // view travelling between the two.
        if (cameras->cameraBrain) cameras->cameraBrain->defaultBlend.time = 0;  // cuts from here on
        engine::Transform* target = currentLevelView->bossAranaCameraTargetPoint.get();
        // The game-over camera is aimed now as well, so it already has its target when it is
        // needed.
        for (engine::VirtualCamera* cam : {cameras->bossFightCam.get(), cameras->bossGameOverCam.get()})
            if (cam) {
                cam->Follow = target;
                cam->LookAt = target;
            }
        if (cameras->bossFightCam) cameras->bossFightCam->Priority = kBossFightCamPriority;
        TurnLight(kDuelLightYaw);
        if (cameras->directionalLight) cameras->directionalLight->intensity = kDuelLightIntensity;
    }

    co_await WaitUntilAt(start, kDuelRobotDropAt);
    if (!SequenceGoesOn() || !currentLevelView) co_return;
    Ref<BossCommonView> duelRobot = currentLevelView->playerBossCommonView;
    if (duelRobot)
        DropDuelRobot(*duelRobot);
    else
        engine::Debug::LogError("LevelController: the boss arena has no duel robot for the player");

    co_await WaitUntilAt(start, kLandingAt);
    if (!SequenceGoesOn()) co_return;
    if (duelRobot && duelRobot->bossAnim) duelRobot->bossAnim->SetTrigger("landing");

    co_await WaitUntilAt(start, kDuelStartAt);
    if (!SequenceGoesOn()) co_return;
    // Set last, when the robot has landed and its rig is active again. This routine reports no
    // result; the duel goes on from this flag.
    GlobalData::isStartBossFight = true;
    if (UIGamePlay* page = FightPage()) SetShown(page->tapTapTutorial, true);
}

}  // namespace game
