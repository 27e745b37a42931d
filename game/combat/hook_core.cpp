/*
 * Runs the hook's pull animation and fires its boost bullets, both as routines spread over several
 * frames. Robot, model and bullets can vanish between frames, so they are looked up or tested
 * again after a wait. Both routines also keep references to the caller's own variables (the
 * closing flag, the boost counter and the bullet list), so the weapon that owns these must outlive
 * the routine it started.
 */
#include "game/combat/hook_core.h"

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/bullet_view.h"
#include "game/combat/reach_core.h"
#include "game/control/controller.h"
#include "game/control/input_controller.h"
#include "game/control/player_controller.h"

namespace game::hook_core {

using engine::Debug;

namespace {
constexpr int kBulletsPerBoostShot = 2;
constexpr float kBoostBulletDamage = 300;
const engine::Vector3 kHeadRest{-90, 0, -180};
const engine::Vector3 kChainRest{-90, -162, -7.565f};
}  // namespace

CommonView* RobotOf(const engine::Ref<AttackHandler>& attack) {
    return attack ? attack->commonView.get() : nullptr;
}

void RestPose(GunView* gView) {
    reach_core::RestPose(gView, kHeadRest, kChainRest);
}

void SetHookTime(const CommonView* robot, float value) {
    if (robot && robot->playerAnim) robot->playerAnim->SetFloat(robot->hookTimer, value);
}

void ResetShootTrigger(const CommonView* robot) {
    if (robot && robot->playerAnim) robot->playerAnim->ResetTrigger("Shoot");
}

engine::Routine HookSequence(engine::Ref<AttackHandler> attack, const bool& isOpponentInClose,
                             std::function<void()> close) {
    // Looked up at each use, so a robot lost midway turns the remaining animation steps into
    // no-ops.
    auto robot = [&attack] { return RobotOf(attack); };
    if (robot() && robot()->GetIsThisMainPlayer() && Controller::self && Controller::self->inputController)
        Controller::self->inputController->HoldInput(1);
    float e = 0;
    // The time is added before it is written, so the last value overshoots the limit: frames of
    // 0.25 s write 0.25 and then 0.5.
    while (e <= 0.33f) {
        e += engine::Time::deltaTime;
        SetHookTime(robot(), e);
        co_await engine::NextFrame();
    }
    // There is no time limit: until the caller's flag turns true, neither the punch nor close
    // happens.
    co_await engine::WaitUntil([&isOpponentInClose] { return isOpponentInClose; });
    e = 0;
    bool punched = false;
    while (e <= 1) {
        e += engine::Time::deltaTime;
        // The 0.4 offset carries the float on from about where the first run left it. With frames
        // of 0.25 s it goes 0.65, 0.9 and so on up to 1.65, and the punch falls in the second
        // frame, at e = 0.5.
        SetHookTime(robot(), e + 0.4f);
        if (!punched && e > 0.3f) {
            punched = true;
            if (attack) attack->DoDeadPunch();
        }
        co_await engine::NextFrame();
    }
    SetHookTime(robot(), 0);
    if (close) close();
}

engine::Routine HookBoost(const char* who, engine::Ref<CommonView> shooter, engine::Ref<GunView> gView,
                          int& counter, std::vector<engine::Ref<BulletView>>& shootedBullet, float speed) {
    reach_core::ShowArm(gView.get(), false);
    // Held across the frame ends: either may be gone by then.
    engine::Ref<PlayerController> player =
        Controller::self ? Controller::self->playerController : engine::Ref<PlayerController>{};
    if (!shooter || !player) {
        Debug::LogErrorf("{}: a boost shot without the robot or the player controller", who);
        co_return;
    }
    for (int n = 0; n < kBulletsPerBoostShot; ++n) {
        if (!shooter || !player) co_return;
        // Emptied for each bullet, so the launch loop finds the current one at index 0 and both
        // bullets use the first boost point.
        shootedBullet.clear();
        auto& list = player->hookBoostBulletList;
        // Checked for each bullet, not once per shot: with five entries and the counter at 4, the
        // first bullet flies and the second is refused.
        if (counter < 0 || counter >= static_cast<int>(list.size())) {
            Debug::LogErrorf("{}: boost bullet {} asked of a list of {}", who, counter, list.size());
            co_return;
        }
        engine::GameObject* bullet = list[counter].get();
        // Advanced before the bullet is checked, so a missing one uses up its turn and the next
        // turn takes the following entry.
        ++counter;
        BulletView* view = bullet ? bullet->GetComponent<BulletView>() : nullptr;
        if (!view) {
            Debug::LogErrorf("{}: a hook boost bullet without its BulletView", who);
            continue;
        }
        view->initialShootPos = shooter->transform()->position();
        if (view->trailRenderer) view->trailRenderer->SetActive(false);
        view->playerCommonView = shooter;
        view->damage = kBoostBulletDamage;
        if (view->bulletRb) view->bulletRb->isKinematic = false;
        shootedBullet.push_back(view);
        co_await engine::EndOfFrame();
        if (!shooter) co_return;
        for (size_t i = 0; i < shootedBullet.size(); ++i) {
            BulletView* shot = shootedBullet[i].get();
            if (!shot) continue;
            if (gView && gView->flashParticle) gView->flashParticle->Play();
            if (gView && i < gView->boostShootPointList.size() && gView->boostShootPointList[i])
                shot->transform()->SetPosition(gView->boostShootPointList[i]->position());
            else
                Debug::LogErrorf("{}: the weapon model has no boost point for its boost bullet", who);
            shot->transform()->SetLocalEulerAngles({0, 90, 0});
            // Shown only after the move to the boost point, with the trail switched on last, so
            // neither appears at the bullet's old place.
            shot->gameObject()->SetActive(true);
            if (shot->trailRenderer) shot->trailRenderer->SetActive(true);
            if (shot->bulletRb) shot->bulletRb->SetVelocity(shooter->transform()->forward() * speed);
            shot->isShoot = true;
        }
        // Puts a frame end between the two bullets; the loop then tests shooter and player again
        // before it takes the next one.
        co_await engine::EndOfFrame();
    }
}

}  // namespace game::hook_core
