/*
 * Ties a duel robot to its sibling handlers at creation and plays out the end of the duel once a
 * robot falls. OnDead latches the fall, sets both robots' animations and starts DoGameOver on the
 * robot that fell, so isThisMainPlayer tells that routine whether the player lost or won. A win
 * picks a part through ChooseGift, flies the gift box in, opens it and grants the part. Past the
 * game-over check, each way out of the routine goes through FinishLevel once.
 */
#include "game/combat/boss_common_view.h"

#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/combat/animation_trigger.h"
#include "game/combat/boss_attack_handler.h"
#include "game/combat/boss_health_handler.h"
#include "game/combat/boss_score_handler.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/control/level_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/economy/store_manager.h"
#include "game/foundation/global_data.h"

namespace game {
namespace {

constexpr int kGameOverCamPriority = 20;
constexpr float kGameOverBlendTime = 0.7f;
constexpr float kBoxFlightTime = 1.5f;
constexpr float kPartRiseTime = 0.6f;

// Null both without a Controller and without a level controller, so callers test just the one
// pointer.
LevelController* Levels() {
    return Controller::self ? Controller::self->levelController.get() : nullptr;
}

void FinishLevel(bool success) {
    if (LevelController* levels = Levels())
        levels->OnLevelFinish(success);
    else
        engine::Debug::LogError("BossCommonView: no level controller to end the level");
}

}  // namespace

// The back links have to exist before the handlers start: BossHealthHandler::OnStart reads its
// link to take the start health.
void BossCommonView::OnCreate() {
    bAttackHandler = GetComponent<BossAttackHandler>();
    bHealthHandler = GetComponent<BossHealthHandler>();
    bScoreHandler = GetComponent<BossScoreHandler>();
    if (bAttackHandler) bAttackHandler->bossCommonView = this;
    if (bHealthHandler) bHealthHandler->bossCommonView = this;
    if (bScoreHandler) bScoreHandler->bossCommonView = this;
    animTrigger = gameObject()->GetComponentInChildren<AnimationTrigger>(true);
    if (animTrigger) animTrigger->bossCommonView = this;
    // A missing piece is only logged; the links that were found stay in use, and later code tests
    // the pointers it needs.
    if (!bAttackHandler || !bHealthHandler || !bScoreHandler || !animTrigger)
        engine::Debug::LogErrorf(
            "BossCommonView: '{}' lacks an attack, health or score handler or an "
            "animation trigger",
            gameObject()->name);
}

void BossCommonView::OnDead() {
    // The health handler calls this again for every hit that leaves the health at 0. Without the
    // latch each of those hits would start another DoGameOver.
    if (isDead) return;
    isDead = true;
    if (bossRagdoll) bossRagdoll->mode = engine::RagdollMode::Disabled;
    if (bossAnim) bossAnim->SetBool("dead", true);
    GlobalData::isStartBossFight = false;
    if (opponentBoss) {
        if (opponentBoss->bossAnim) opponentBoss->bossAnim->SetBool("dance", true);
        if (opponentBoss->bossRagdoll) opponentBoss->bossRagdoll->mode = engine::RagdollMode::Disabled;
    }
    StartRoutine(DoGameOver());
}

// Asks the assembly controller twice, the second time with both flags off and only if the first
// try gave -1. A -1 from the second try is passed on as "no gift". With five entries in the list,
// indices up to 4 pass, while 5 is logged and turned into -1.
int BossCommonView::ChooseGift() {
    RobotAssembleController* assembler =
        Controller::self ? Controller::self->robotAssembleController.get() : nullptr;
    if (!assembler) {
        engine::Debug::LogError("BossCommonView: no assembly controller to choose a gift part from");
        return -1;
    }
    int index = assembler->GetRandomPartForGift(true, true);
    if (index == -1) index = assembler->GetRandomPartForGift(false, false);
    if (index >= static_cast<int>(assembler->giftBoxPartList.size())) {
        engine::Debug::LogErrorf("BossCommonView: gift index {} is outside the gift list", index);
        return -1;
    }
    return index;
}

engine::Routine BossCommonView::DoGameOver() {
    // A level already over (lost, or ended otherwise) grants nothing and is not ended again.
    if (GlobalData::isGameOver) co_return;
    // The routine runs on the robot that fell, so a set flag means that the player lost.
    if (isThisMainPlayer) {
        FinishLevel(false);
        co_return;
    }

    LevelController* levels = Levels();
    engine::Ref<LevelView> view = levels ? levels->currentLevelView : engine::Ref<LevelView>();
    if (opponentBoss) {
        // Because -1 stands for "not set", it cannot be used as a yaw: -1 turns the winner to 150
        // degrees, 90 turns it to 90.
        const float yaw = gameOverRoatation == -1 ? kDefaultWinnerYaw : gameOverRoatation;
        opponentBoss->transform()->SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
    }
    if (CameraController* cameras = Controller::self ? Controller::self->cameraController.get() : nullptr) {
        // The blend is set before the priority is raised, so that a camera change caused by the
        // priority already finds the 0.7 s linear blend.
        if (cameras->cameraBrain)
            cameras->cameraBrain->defaultBlend = {engine::CameraBlendStyle::Linear, kGameOverBlendTime};
        if (cameras->bossGameOverCam) cameras->bossGameOverCam->Priority = kGameOverCamPriority;
    }
    // Hidden before the gift is chosen, so the box stays out of sight when there is nothing to
    // give.
    if (view && view->weaponBox) view->weaponBox->SetActive(false);

    const int gift = ChooseGift();
    if (gift == -1) {
        FinishLevel(true);
        co_return;
    }
    // A copy, because the entry is used again after the waits, when a reference into the list
    // might no longer hold. The controllers need no check here: ChooseGift returns -1 without
    // them, and nothing waits in between.
    const PartForGiftBox entry = Controller::self->robotAssembleController->giftBoxPartList[gift];
    if (!view || !view->weaponBox || !view->weaponBoxStartPoint || !view->weaponBoxEndPoint ||
        !view->gunPosint) {
        // Without the box the part is still won.
        engine::Debug::LogError("BossCommonView: the arena has no gift box; the part is granted without it");
        StoreManager::GiveProduct(entry.id, 1);
        FinishLevel(true);
        co_return;
    }

    engine::Transform* box = view->weaponBox->transform();
    // Placed before it is activated, so the box never shows at the spot where it was left.
    box->SetLocalPosition(view->weaponBoxStartPoint->localPosition());
    view->weaponBox->SetActive(true);
    // Counted from here, the box is told to open at 1 s while its flight lasts until 1.5 s, the
    // part appears and is granted at 2 s, and the level ends at 2.7 s.
    engine::tween::LocalMove(box, view->weaponBoxEndPoint->localPosition(), kBoxFlightTime)
        .SetEase(engine::Ease::InExpo);
    if (entry.part) {
        engine::Transform* part = entry.part->transform();
        // The part sits at the origin of gunPosint, so the later move of gunPosint carries it
        // along.
        part->SetParent(view->gunPosint.get());
        part->SetLocalPosition(engine::Vector3::zero());
        part->SetLocalRotation(engine::Quaternion::identity());
        part->SetLocalScale({1, 1, 1});
    } else {
        engine::Debug::LogErrorf("BossCommonView: gift '{}' has no model to show", entry.id);
    }
    co_await engine::Wait(1);

    if (view->boxAnim) view->boxAnim->SetBool("open", true);
    if (view->boxOpenParticle) view->boxOpenParticle->Play();
    co_await engine::Wait(1);

    if (view->boxGlowLight) view->boxGlowLight->SetActive(true);
    if (entry.part) entry.part->SetActive(true);
    StoreManager::GiveProduct(entry.id, 1);
    if (view->gunEndPos)
        engine::tween::LocalMove(view->gunPosint.get(), view->gunEndPos->localPosition(), kPartRiseTime);
    // Outlasts the 0.6 s rise by 0.1 s, so the part has arrived before the level ends.
    co_await engine::Wait(0.7f);

    FinishLevel(true);
}

}  // namespace game
