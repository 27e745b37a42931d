/*
 * Fires the crossbow's arrows, leaving mounting and the creation of shots to gun_core. OnStart
 * registers the gun; both Shoot overloads pass on to LaserShoot, one with a target robot and one
 * with just a point. WaitAndShoot gives an arrow its final aim and speed, and DoBoost fires three
 * shots through the point overload.
 */
#include "game/combat/crossbow_gun_handler.h"

#include "engine/physics/rigidbody.h"
#include "game/combat/gun_core.h"

namespace game {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void CrossbowGunHandler::OnStart() {
    InitializeAttackHandler();
}

void CrossbowGunHandler::InitializeAttackHandler() {
    gun_core::Initialize(*this, &AttackHandler::crossbowGunHandler);
}

void CrossbowGunHandler::Shoot(CommonView* targetCView, int shootNum) {
    if (!targetCView) return;
    gun_core::LaserShoot(*this, targetCView, targetCView->targetPoint.get(), shootNum);
}

void CrossbowGunHandler::Shoot(Transform* target, int shootNum) {
    gun_core::LaserShoot(*this, nullptr, target, shootNum);
}

// Each wait may outlive the arrow or the target, so both are tested again after it. If the target
// is gone, the last position read is used.
engine::Routine CrossbowGunHandler::WaitAndShoot(engine::Ref<BulletView> buletView,
                                                 engine::Ref<Transform> target,
                                                 engine::Ref<engine::GameObject> /*bul*/, int shootNum) {
    Vector3 aim = target ? target->position() : Vector3(0, 0, 0);  // stands in for an aim destroyed since
    co_await engine::EndOfFrame();
    if (buletView) {
        Transform* t = buletView->transform();
        if (target) aim = target->position();
        const Vector3 from = shootPoint ? shootPoint->position() : t->position();
        t->SetPositionAndRotation(from, Quaternion::LookRotation(aim - from));
    }
    co_await engine::NextFrame();
    if (buletView) {
        if (target) aim = target->position();
        const Vector3 to = aim - buletView->transform()->position();
        const float distance = to.magnitude();
        if (buletView->bulletRb) {
            // An arrow that stuck in a robot before comes back kinematic.
            buletView->bulletRb->isKinematic = false;
            // Scaling by shootSpeed / distance gives the same speed at any range: an offset of (0,
            // 0, 14) becomes (0, 0, 7). An arrow already at its aim point gets zero velocity
            // instead of a division by zero.
            buletView->bulletRb->SetVelocity(distance > 1e-5f ? to * (shootSpeed / distance)
                                                              : Vector3(0, 0, 0));
        }
        if (buletView->trailRenderer) buletView->trailRenderer->SetActive(true);
    }
    if (shootNum >= 3 && attackHandler) attackHandler->SetAttackDone();
}

engine::Routine CrossbowGunHandler::DoBoost() {
    engine::Ref<Transform> point =
        attackHandler && attackHandler->commonView ? attackHandler->commonView->defaultShootPoint : nullptr;
    if (!point) {
        engine::Debug::LogError("CrossbowGunHandler: boost shot without the robot's default shoot point");
        co_return;
    }
    // The shot numbers 1, 2 and 2 stay below the 3 at which WaitAndShoot reports the attack done.
    Shoot(point.get(), 1);
    co_await engine::EndOfFrame();
    Shoot(point.get(), 2);
    Shoot(point.get(), 2);
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    co_await engine::NextFrame();
}

void CrossbowGunHandler::DoLaserBoostShoot() {
    StartRoutine(DoBoost());
}

}  // namespace game
