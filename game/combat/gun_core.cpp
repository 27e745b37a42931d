/*
 * Mounts weapon models on robots and fires their projectiles in two halves: a shot is armed, posed
 * and shown at once, and a routine finishes it at the end of the frame. PlaceShot and
 * WaitAndLaunch are the halves for pooled projectiles that fly; PlaceBoostBeam and StandBoostBeam
 * are those for beams from the player controller's list, which stand still and are switched off
 * again. The placing half must run first, since its result is what the routine works on. Missing
 * set-up data is logged and gives an empty result, which the caller has to test.
 */
#include "game/combat/gun_core.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "game/control/controller.h"
#include "game/control/level_controller.h"
#include "game/control/player_controller.h"
#include "game/control/robot_assemble_controller.h"

namespace game::gun_core {

using engine::Debug;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

GunView* MountModel(const char* who, GunModule kind, CommonView& robot, bool rightHand) {
    return MountModelIn(who, kind, robot,
                        rightHand ? robot.rightGunHolderParent.get() : robot.leftGunHolderParent.get(),
                        rightHand ? "right" : "left");
}

GunView* MountModelIn(const char* who, GunModule kind, CommonView& robot, Transform* holder,
                      const char* holderName) {
    if (!Controller::self || !Controller::self->robotAssembleController) {
        Debug::LogErrorf("{}: no assembly controller to take the weapon model from", who);
        return nullptr;
    }
    const GunView* model = Controller::self->robotAssembleController->GetWeapon(kind);
    if (!model) {
        Debug::LogErrorf("{}: no weapon model for kind {}", who, static_cast<int>(kind));
        return nullptr;
    }
    GunView* copy = engine::Instantiate(model);
    // The copy already exists here, so a robot without the holder still gets a model with its
    // muzzle and projectile template; it just does not hang on the robot.
    if (!holder) {
        Debug::LogErrorf("{}: {} has no {} weapon holder; the model stays at the scene root", who,
                         robot.gameObject()->name, holderName);
        return copy;
    }
    Transform* t = copy->transform();
    t->SetParent(holder, false);
    // The pose and scale carried over from the template are overwritten, so the holder alone
    // decides where the weapon sits.
    t->SetLocalPosition(Vector3(0, 0, 0));
    t->SetLocalRotation(Quaternion::identity());
    t->SetLocalScale(Vector3(1, 1, 1));
    return copy;
}

// A missing controller counts as "not the first level", so the weapon then keeps its ordinary
// damage.
bool IsFirstLevelPlayer(const CommonView& robot) {
    if (!robot.GetIsThisMainPlayer()) return false;
    if (!Controller::self || !Controller::self->levelController) return false;
    return Controller::self->levelController->GetCurrentLevleNo() == 1;
}

// Unlike PlaceShot, this neither hides the template nor poses, arms or shows the projectile; all
// of that is left to the caller.
BulletView* TakeProjectile(const char* who, GameObject* original) {
    if (!original) {
        Debug::LogErrorf("{}: no projectile template in the weapon model", who);
        return nullptr;
    }
    if (!BulletPuller::Instance) {
        Debug::LogErrorf("{}: no projectile pool in the scene", who);
        return nullptr;
    }
    GameObject* bul = BulletPuller::Instance->GetThisBullet(original);
    BulletView* view = bul ? bul->GetComponent<BulletView>() : nullptr;
    if (!view) Debug::LogErrorf("{}: the projectile template has no BulletView", who);
    return view;
}

// Model, template, muzzle and pool are checked before anything changes, so a shot refused for one
// of them has touched neither the template nor the pool. LaserShoot takes an empty view as a shot
// that cannot fire and still ends the burst.
PlacedShot PlaceShot(const char* who, GunView* gView, Transform* muzzle, AttackHandler& attack,
                     CommonView* target, Transform& aim) {
    if (!gView) {
        Debug::LogErrorf("{}: shot without a weapon model", who);
        return {};
    }
    if (!gView->buttletObj) {
        Debug::LogErrorf("{}: no projectile template in the weapon model", who);
        return {};
    }
    if (!muzzle) {
        Debug::LogErrorf("{}: the weapon model has no muzzle", who);
        return {};
    }
    if (!BulletPuller::Instance) {
        Debug::LogErrorf("{}: no projectile pool in the scene", who);
        return {};
    }
    gView->buttletObj->SetActive(false);
    GameObject* bul = BulletPuller::Instance->GetThisBullet(gView->buttletObj.get());
    BulletView* view = bul ? bul->GetComponent<BulletView>() : nullptr;
    if (!view) {
        Debug::LogErrorf("{}: the projectile template has no BulletView", who);
        return {};
    }
    // The trail stays off while the projectile jumps to the muzzle, so the jump draws no streak;
    // WaitAndLaunch switches it on after its own last move.
    if (view->trailRenderer) view->trailRenderer->SetActive(false);
    view->playerCommonView = attack.commonView;
    if (target) view->targetCommonView = target;
    // Damage is read from the fire control, not from the gun, which is why Initialize writes the
    // first level's 120 into both.
    view->damage = attack.gunDamage;
    const Vector3 from = muzzle->position();
    bul->transform()->SetPositionAndRotation(from, Quaternion::LookRotation(aim.position() - from));
    // Shown only after owner, damage and pose are set, so it does not appear with those of an
    // earlier shot.
    bul->SetActive(true);
    if (gView->flashParticle) gView->flashParticle->Play();
    view->isShoot = true;
    return {view, bul};
}

engine::Routine WaitAndLaunch(engine::Ref<BulletView> shot, engine::Ref<Transform> aim, Vector3 aimAtShot,
                              engine::Ref<Transform> muzzle, float speed, engine::Ref<AttackHandler> attack,
                              int shootNum) {
    // Projectile, aim, muzzle and fire control may all go away during this wait, so each is tested
    // after it. Muzzle and aim positions are read afresh, because both may have moved since the
    // shot was placed.
    co_await engine::EndOfFrame();
    if (shot) {
        Transform* t = shot->transform();
        if (muzzle) t->SetPosition(muzzle->position());
        const Vector3 to = (aim ? aim->position() : aimAtShot) - t->position();
        const float distance = to.magnitude();
        if (shot->bulletRb) {
            // Must come before the velocity: a kinematic body is not driven by one.
            shot->bulletRb->isKinematic = false;
            // Dividing by the distance makes the speed independent of how far the aim is: an
            // offset of (0, 0, 10) at speed 8 is scaled by 0.8 to (0, 0, 8). The threshold keeps a
            // near-zero distance out of the division.
            shot->bulletRb->SetVelocity(distance > 1e-5f ? to * (speed / distance) : Vector3(0, 0, 0));
        }
        if (shot->trailRenderer) shot->trailRenderer->SetActive(true);
    }
    // Kept outside the projectile test, so a burst ends even when its last projectile vanished
    // during the wait.
    if (shootNum >= 3 && attack) attack->SetAttackDone();
}

namespace {

constexpr float kBoostBeamDamage = 300;
constexpr float kBoostBeamStand = 0.5f;

// Null stands for no model, an empty list or a first entry that is gone. Placing and standing both
// ask here, so they agree on the point.
Transform* BoostPoint(GunView* gView) {
    if (!gView || gView->boostShootPointList.empty()) return nullptr;
    return gView->boostShootPointList[0].get();
}

}  // namespace

engine::Ref<BulletView> PlaceBoostBeam(const char* who, GunView* gView, AttackHandler& attack, int& counter) {
    Transform* point = BoostPoint(gView);
    if (!point) {
        Debug::LogErrorf("{}: boost shot without a boost point on the weapon model", who);
        return {};
    }
    if (!Controller::self || !Controller::self->playerController) {
        Debug::LogErrorf("{}: boost shot without a player controller", who);
        return {};
    }
    const auto& beams = Controller::self->playerController->laserboostBulletList;
    // With three beams, counters 0, 1 and 2 are served; 3 is refused and the counter stays at 3.
    if (counter < 0 || counter >= static_cast<int>(beams.size())) {
        Debug::LogWarningf("{}: boost shot {} past the {} boost beams; nothing fired", who, counter,
                           beams.size());
        return {};
    }
    // The counter moves on before the beam is checked, so a dead entry costs one shot and does not
    // block the entries after it. The log below therefore names counter - 1.
    GameObject* beam = beams[counter++].get();
    BulletView* view = beam ? beam->GetComponent<BulletView>() : nullptr;
    if (!view) {
        Debug::LogErrorf("{}: boost beam {} is gone or has no BulletView", who, counter - 1);
        return {};
    }
    view->initialShootPos = Vector3(-1, -1, -1);
    view->isDontDistroy = true;
    if (view->trailRenderer) view->trailRenderer->SetActive(false);
    view->playerCommonView = attack.commonView;
    view->damage = kBoostBeamDamage;
    if (view->bulletRb) view->bulletRb->isKinematic = false;
    beam->transform()->SetPositionAndRotation(point->position(), point->rotation());
    view->isShoot = true;
    beam->SetActive(true);
    return view;
}

engine::Routine StandBoostBeam(engine::Ref<BulletView> beam, engine::Ref<GunView> gView) {
    if (!beam) co_return;
    co_await engine::EndOfFrame();
    if (beam)
        if (Transform* point = BoostPoint(gView.get()))
            beam->transform()->SetPositionAndRotation(point->position(), point->rotation());
    co_await engine::Wait(kBoostBeamStand);
    // Tested again, as the beam may have been destroyed while it stood.
    if (!beam) co_return;
    // The beam is switched off, not destroyed, and stays in the player's list; both flags are
    // cleared so that it does not rest marked as shot or as having hit.
    beam->isShoot = false;
    beam->isImpacted = false;
    beam->gameObject()->SetActive(false);
}

}  // namespace game::gun_core
