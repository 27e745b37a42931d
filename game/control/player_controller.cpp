/*
 * Charges a boost meter from collected parts, runs the spin that a release starts, and refills the
 * pools of boost projectiles. Parts raise partCounter until the button shows; DoReleaseBoost then
 * rewinds the weapon's shot counter, starts BoostSpin and raises the threshold. The spin fires
 * through DoShoot and ends with a refill, which rewinds the counter again so that shots begin at
 * the front of the pool. isBoostRunning stays set from the release until that refill is done, so
 * two spins cannot draw on one pool.
 */
#include "game/control/player_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/camera/camera_offset.h"
#include "engine/input/input.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/combat/attack_handler.h"
#include "game/combat/bullet_view.h"
#include "game/combat/common_view.h"
#include "game/combat/hook_gun_handler.h"
#include "game/combat/laser_gun_handler.h"
#include "game/combat/poison_strike_gun_handler.h"
#include "game/combat/si_fi_gun_handler.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/screens/ui_game_play.h"

namespace game {

using engine::Debug;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// One row of the refill table: which pool a boost ammunition number fills, from what, under what, how many.
struct Refill {
    int gunNo;
    // Pointers to members let one constant table serve any instance; FillUpAllBullet resolves them
    // against this, so it sees the templates as they are at the refill.
    std::vector<engine::Ref<GameObject>> PlayerController::*pool;
    engine::Ref<GameObject> PlayerController::*original;
    engine::Ref<Transform> PlayerController::*parent;
    // Idle copies after a refill; those still in flight come on top.
    int copies;
};

constexpr int kMissileNo = 4;

// Rows may share a pool: 1, 8, 10 and 11 fill laserboostBulletList, 11 from its own template, and
// 3 and 7 share the hook pool. Each gunNo must appear once.
const Refill kRefills[] = {
    {1, &PlayerController::laserboostBulletList, &PlayerController::lasetGunBoostBullet,
     &PlayerController::laserGunBulletHolder, PlayerController::kBoostShots},
    {2, &PlayerController::shootGunBoostBulletList, &PlayerController::shotGunBoostBullet,
     &PlayerController::shotGunBulletHolder, 35},
    {3, &PlayerController::hookBoostBulletList, &PlayerController::hookGunBoostBullet,
     &PlayerController::hookGunBulletHolder, 35},
    {kMissileNo, &PlayerController::missileBulletList, &PlayerController::missileGunBoostBullet,
     &PlayerController::boostBulletHoder, 34},
    {7, &PlayerController::hookBoostBulletList, &PlayerController::hookGunBoostBullet,
     &PlayerController::hookGunBulletHolder, 35},
    {8, &PlayerController::laserboostBulletList, &PlayerController::lasetGunBoostBullet,
     &PlayerController::laserGunBulletHolder, PlayerController::kBoostShots},
    {10, &PlayerController::laserboostBulletList, &PlayerController::lasetGunBoostBullet,
     &PlayerController::laserGunBulletHolder, PlayerController::kBoostShots},
    {11, &PlayerController::laserboostBulletList, &PlayerController::crossGunBoostBullet,
     &PlayerController::laserGunBulletHolder, PlayerController::kBoostShots},
};

// The boost ammunition number of a weapon kind; 0 for the kinds without a pool.
int BoostAmmunition(GunModule kind) {
    // These numbers must match gunNo in kRefills. 5, 6 and 9 have no row there, so FillUpAllBullet
    // returns for them without touching a pool.
    switch (kind) {
        case GunModule::laserGun:
            return 1;
        case GunModule::shotGun:
            return 2;
        case GunModule::hook:
            return 3;
        case GunModule::missile:
            return 4;
        case GunModule::granadeLauncher:
            return 5;
        case GunModule::claws:
            return 6;
        case GunModule::boomerang:
            return 7;
        case GunModule::sifiGun:
            return 8;
        case GunModule::sharkLauncher:
            return 9;
        case GunModule::poisonStrike:
            return 10;
        case GunModule::crossbow:
            return 11;
        default:
            return 0;
    }
}

// A copy that went back idle: shown and disarmed as a fresh one would be.
void MakeIdle(GameObject& copy) {
    auto* view = copy.GetComponent<BulletView>();
    if (!view) return;
    view->isShoot = false;
    view->isImpacted = false;
    // Only the renderer is switched back on; the object itself stays inactive until a shot uses
    // it.
    if (view->bulletRenderer) view->bulletRenderer->SetEnabled(true);
}

}  // namespace

// The key shows the button without filling the meter, so the next UpdatePartCounter call sets it
// by the real count again.
void PlayerController::OnUpdate() {
    // Development aid: the boost button at any time.
    if (engine::Application::isDevelopmentBuild && engine::Input::GetKeyDown(engine::KeyCode::U) &&
        UIGamePlay::Instance)
        SetReadyToReleaseBoost(true);
}

void PlayerController::UpdatePartCounter(int addition) {
    // Counted before the page is looked for, so no part is lost while there is no fight page.
    partCounter += addition;
    if (!UIGamePlay::Instance) return;
    UIGamePlay& page = *UIGamePlay::Instance;
    // The fill uses float division, 3 of 8 parts giving 0.375, while the button test below divides
    // integers: 7 / 8 is 0 and hides it, 8 / 8 and 11 / 8 are 1 and show it. Both need a threshold
    // above 0.
    if (page.boostFillupImage && numOfPartsToBoost > 0)
        engine::tween::FillAmount(page.boostFillupImage.get(),
                                  static_cast<float>(partCounter) / static_cast<float>(numOfPartsToBoost),
                                  0.3f);
    // Parts beyond the threshold keep counting (the fill stays full) and are dropped at the release.
    SetReadyToReleaseBoost(numOfPartsToBoost > 0 && partCounter / numOfPartsToBoost > 0);
}

void PlayerController::SetReadyToReleaseBoost(bool isActive) {
    if (UIGamePlay::Instance && UIGamePlay::Instance->boostButton)
        UIGamePlay::Instance->boostButton->SetActive(isActive);
}

void PlayerController::DoReleaseBoost() {
    if (isBoostRunning) return;  // a second release would fire a second spin into the same pool
    if (!mainPlayerCommonView) {
        Debug::LogError("PlayerController: a boost release before the player's robot is in the arena");
        return;
    }
    isBoostRunning = true;
    // Cleared by the last line of BoostSpin.
    mainPlayerCommonView->isShootingBoost = true;
    ResetBoostGun();
    StartRoutine(BoostSpin(mainPlayerCommonView));
    // The thresholds run 8, 12, 16 and so on. Threshold and count must both be changed before the
    // redraw below, which then empties the fill and hides the button.
    numOfPartsToBoost += kThresholdStep;
    partCounter = 0;
    UpdatePartCounter(0);
}

// Only the counter of the weapon in use is rewound. It is the index into the pool, so left where a
// spin ended it would not point at the front of the refilled pool.
void PlayerController::ResetBoostGun() {
    if (!mainPlayerCommonView || !mainPlayerCommonView->attackHandler) return;
    AttackHandler& attack = *mainPlayerCommonView->attackHandler;
    switch (mainPlayerCommonView->thisPlayerGunModule) {
        case GunModule::laserGun:
            if (attack.laserGunHandler) attack.laserGunHandler->laserBoostCounter = 0;
            break;
        case GunModule::sifiGun:
            if (attack.sifiGunHandler) attack.sifiGunHandler->laserBoostCounter = 0;
            break;
        case GunModule::poisonStrike:
            if (attack.poisonStrikeGunHandler) attack.poisonStrikeGunHandler->laserBoostCounter = 0;
            break;
        case GunModule::hook:
            if (attack.hookGunHandler) attack.hookGunHandler->hookBoostCounter = 0;
            break;
        default:
            break;  // the other kinds' boost counters come with their weapon components
    }
}

void PlayerController::ReloadBoostBullet() {
    if (!mainPlayerCommonView) {
        Debug::LogError("PlayerController: ReloadBoostBullet before the player's robot is in the arena");
        return;
    }
    const int gunNo = BoostAmmunition(mainPlayerCommonView->thisPlayerGunModule);
    if (gunNo != 0) FillUpAllBullet(gunNo);
}

void PlayerController::FillUpAllBullet(int gunNo) {
    const Refill* row = nullptr;
    for (const Refill& r : kRefills)
        if (r.gunNo == gunNo) row = &r;
    if (!row) return;  // kinds whose boost needs no pool
    if (gunNo == kMissileNo) Debug::Log("is being reload");
    // Tested before the pool is touched, so a missing template leaves the old copies in place.
    GameObject* original = (this->*row->original).get();
    if (!original) {
        Debug::LogErrorf("PlayerController: no boost projectile template for boost number {}", gunNo);
        return;
    }
    std::vector<engine::Ref<GameObject>>& pool = this->*row->pool;
    std::vector<engine::Ref<GameObject>> idle, flying;
    // The active flag tells a copy in flight from an idle one. Destroyed copies are empty
    // references and drop out here.
    for (const auto& copy : pool)
        if (copy) (copy->activeSelf() ? flying : idle).push_back(copy);
    pool.clear();
    Transform* parent = (this->*row->parent).get();
    // With 14 idle and 3 flying laser copies, 14 are reused, 3 are made and the 3 flying ones are
    // added behind, 20 in all. Places 0 to 16 are then idle, as a spin of 17 shots needs.
    for (int i = 0; i < row->copies; ++i) {
        if (i < static_cast<int>(idle.size())) {
            MakeIdle(*idle[i]);
            pool.push_back(idle[i]);
        } else {
            GameObject* copy = engine::Instantiate(original, parent);
            copy->SetActive(false);  // idle until a boost shot stands it up
            pool.push_back(copy);
        }
    }
    // Trims what earlier flying copies added: if all 20 are idle at the next refill, 17 stay and 3
    // are destroyed.
    for (size_t i = row->copies; i < idle.size(); ++i) engine::Destroy(idle[i].get());
    // Still standing from the last spin: kept (their shot switches them off) and reused at the next refill.
    pool.insert(pool.end(), flying.begin(), flying.end());
    // Done after the rebuild, so that the counter starts on an idle copy.
    ResetBoostGun();
}

void PlayerController::DoShoot() {
    // Needed because the turns' completion callbacks also call this, and the robot may be gone by
    // then.
    if (!mainPlayerCommonView) return;
    CommonView& robot = *mainPlayerCommonView;
    if (robot.playerAnim) robot.playerAnim->SetBool("boost", true);
    if (robot.attackHandler) robot.attackHandler->ShootBoost();
}

engine::Ref<engine::CameraOffset> PlayerController::FollowOffset() {
    if (!Controller::self || !Controller::self->cameraController) return {};
    return Controller::self->cameraController->mainCameraOffset;
}

void PlayerController::HoldOpponents(bool isHeld) const {
    if (!Controller::self || !Controller::self->robotSpawnController) return;
    // The list is read anew at each call. Dead robots keep whatever flag they had.
    for (const auto& opponent : Controller::self->robotSpawnController->opponentPlayerList)
        if (opponent && !opponent->GetIsThisMainPlayer() && !opponent->isPlayerDead)
            opponent->isGettingAttacked = isHeld;
}

// Takes about 2.1 seconds plus frame slack: 0.3 back, 0.07 after the first shot, 16 turns of 0.07,
// 0.5 hold and 0.1 return. The robot comes as a Ref because it can disappear during a wait; the
// first use is untested since DoReleaseBoost has just checked it.
engine::Routine PlayerController::BoostSpin(engine::Ref<CommonView> robot) {
    const engine::Ref<engine::CameraOffset> camera = FollowOffset();
    const Vector3 from = camera ? camera->offset : Vector3::zero();
    HoldOpponents(true);
    robot->isAttacking = true;  // no steering and no ordinary fire

    // Pull back.
    const Vector3 back(0, 0, from.z - kPullBack);
    for (float elapsed = 0; elapsed < 0.3f;) {
        // Time is added before it is used, so the last pass reaches a fraction of 1 and the camera
        // ends exactly at the far point. From z = -4 that is -16.
        elapsed += engine::Time::deltaTime;
        if (camera) camera->offset = Vector3::Slerp(from, back, std::min(elapsed / 0.3f, 1.f));
        co_await engine::NextFrame();
    }
    // A robot gone mid-spin (the scene is going) still ends the spin below.
    DoShoot();
    co_await engine::Wait(0.07f);

    // The turn's callback can fire after this component is destroyed, so it holds a Ref and not
    // this.
    engine::Ref<PlayerController> self = this;
    for (int turn = 0; turn < kSpinTurns && robot; ++turn) {
        Transform* body = robot->transform();
        // Read afresh for each turn, so the previous tween must have finished: it takes 0.05
        // seconds of the 0.07 waited. Sixteen steps of 22.5 degrees make 360, so the robot ends
        // facing as it began.
        const float yaw = body->eulerAngles().y;
        engine::tween::Rotate(body, Vector3(0, yaw + kTurnDegrees, 0), 0.05f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self] {
                if (self) self->DoShoot();
            });
        co_await engine::Wait(0.07f);  // from the turn's start: each turn ends before the next begins
    }
    // Each DoShoot sets this bool, so it is cleared only after the last turn's callback has had
    // time to run.
    if (robot && robot->playerAnim) robot->playerAnim->SetBool("boost", false);
    co_await engine::Wait(0.5f);

    // Return to the generation's offset, whatever it was before the spin.
    for (float elapsed = 0; elapsed < 0.1f;) {
        elapsed += engine::Time::deltaTime;
        const float f = engine::Mathf::Clamp01(elapsed / 0.1f);
        if (camera && robot) {
            // Each pass blends from the current offset, not from a fixed start, so the return is
            // quicker than linear. The last pass has f = 1 and lands exactly on (0, 0, -2 times
            // the generation), for example z = -6 at generation 3.
            const Vector3 now = camera->offset;
            const float z = robot->currentGeneration * -2.f;
            camera->offset =
                Vector3(now.x + (0 - now.x) * f, now.y + (0 - now.y) * f, now.z + (z - now.z) * f);
        }
        co_await engine::NextFrame();
    }

    if (robot) robot->isAttacking = false;
    // Not tied to the robot, so the opponents are let go even when it is gone.
    HoldOpponents(false);
    ReloadBoostBullet();
    // Cleared after the refill, so the next release finds a full pool and a rewound counter.
    isBoostRunning = false;
    if (robot) robot->isShootingBoost = false;
}

}  // namespace game
