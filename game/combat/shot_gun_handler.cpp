/*
 * Fires bursts through gun_core and runs the boost shot itself. DoBoost takes pellets from the
 * player controller's list, arms them with shooter and damage, waits for the end of the frame and
 * launches them from the model's boost points. shotGunBoostBulletCounter carries over from one
 * boost shot to the next, so each asks for the entries after the last ones.
 */
#include "game/combat/shot_gun_handler.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/gun_core.h"
#include "game/control/controller.h"
#include "game/control/player_controller.h"

namespace game {

namespace {
constexpr float kBoostDamage = 300;
constexpr int kBoostPellets = 2;
}  // namespace

void ShotGunHandler::OnStart() {
    InitializeAttackHandler();
}

void ShotGunHandler::InitializeAttackHandler() {
    // The false leaves out the first-level damage step, so gunDamage stays the same on every
    // level.
    gun_core::Initialize(*this, &AttackHandler::shotGunHanler, false);
}

void ShotGunHandler::Shoot(CommonView* targetCView, int shootNum) {
    if (!targetCView) return;
    gun_core::LaserShoot(*this, targetCView, targetCView->targetPoint.get(), shootNum);
}

void ShotGunHandler::Shoot(engine::Transform* target, int shootNum) {
    gun_core::LaserShoot(*this, nullptr, target, shootNum);
}

engine::Routine ShotGunHandler::WaitAndShoot(engine::Ref<BulletView> buletView,
                                             engine::Ref<engine::Transform> target,
                                             engine::Ref<engine::GameObject> /*bul*/, int shootNum) {
    // This is a plain function that returns gun_core's routine, so the aim position is read at the
    // call and not when the routine first runs. A null target gives the world origin.
    const engine::Vector3 aimAtShot = target ? target->position() : engine::Vector3(0, 0, 0);
    return gun_core::WaitAndLaunch(buletView, target, aimAtShot, shootPoint, shootSpeed, attackHandler,
                                   shootNum);
}

void ShotGunHandler::DoShotGunBoost() {
    StartRoutine(DoBoost());
}

engine::Routine ShotGunHandler::DoBoost() {
    if (gView && gView->buttletObj) gView->buttletObj->SetActive(false);
    // Emptied ahead of the checks, so a boost shot that gives up leaves no pellets of the previous
    // one behind.
    shootedBullet.clear();
    if (!attackHandler || !gView) {
        engine::Debug::LogError("ShotGunHandler: boost shot of a weapon that never set up");
        co_return;
    }
    if (!Controller::self || !Controller::self->playerController) {
        engine::Debug::LogError("ShotGunHandler: boost shot without a player controller");
        co_return;
    }
    const auto& list = Controller::self->playerController->shootGunBoostBulletList;
    for (int i = 0; i < kBoostPellets; ++i) {
        engine::GameObject* bul =
            gun_core::Entry(TypeName(), list, shotGunBoostBulletCounter, "the shotgun boost list");
        // Advances even when the entry turns out to be missing or without a BulletView, so the
        // next request moves past it.
        ++shotGunBoostBulletCounter;
        BulletView* view = bul ? bul->GetComponent<BulletView>() : nullptr;
        if (!view) continue;
        if (view->trailRenderer) view->trailRenderer->SetActive(false);
        view->playerCommonView = attackHandler->commonView;
        view->initialShootPos = attackHandler->transform()->position();
        view->damage = kBoostDamage;
        // Physics must drive the body before the velocity set at launch can move it.
        if (view->bulletRb) view->bulletRb->isKinematic = false;
        shootedBullet.push_back(view);
    }
    // This step's own pellets: a second boost shot within the frame refills the field.
    const std::vector<engine::Ref<BulletView>> pellets = shootedBullet;
    co_await engine::EndOfFrame();
    // The model may have gone during the wait; the pellets then stay unlaunched.
    if (!gView) co_return;
    for (size_t i = 0; i < pellets.size(); ++i) {
        BulletView* view = pellets[i].get();
        // Points are matched to the pellets that were found, not to list entries: if the first
        // entry was unusable, the second pellet has index 0 and leaves from point 0.
        engine::Transform* point =
            gun_core::Entry(TypeName(), gView->boostShootPointList, static_cast<int>(i), "the boost points");
        if (!view || !point) continue;
        if (gView->flashParticle) gView->flashParticle->Play();
        // Placed while still inactive, so the pellet first appears at the boost point and not
        // where it last was.
        view->transform()->SetPositionAndRotation(point->position(), point->rotation());
        view->gameObject()->SetActive(true);
        if (view->bulletRb) view->bulletRb->SetVelocity(point->forward() * boostShootSpeed);
        view->isShoot = true;
    }
    co_await engine::EndOfFrame();
}

}  // namespace game
