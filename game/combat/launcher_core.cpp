/*
 * Places and launches spray bullets, and picks landing points for grenades and flies them there.
 * PlaceSprayBullet prepares a bullet with its trail off, and LaunchSpray gives it its speed at the
 * end of the frame. Both flight routines also report the attack done, so they must run to their
 * end even when the projectile has vanished.
 */
#include "game/combat/launcher_core.h"

#include "engine/physics/rigidbody.h"

namespace game::launcher_core {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

BulletView* PlaceSprayBullet(const char* who, GunView& gView, AttackHandler& attack, Transform& point,
                             CommonView* target, bool softPush) {
    BulletView* bullet = gun_core::TakeProjectile(who, gView.buttletObj.get());
    if (!bullet) return nullptr;
    // Kept off until LaunchSpray has put the bullet at the muzzle, or the trail could draw a
    // streak across the move.
    if (bullet->trailRenderer) bullet->trailRenderer->SetActive(false);
    if (softPush) bullet->backForce = kSoftPush;  // stays on the pooled bullet afterwards
    bullet->playerCommonView = attack.commonView;
    if (target) bullet->targetCommonView = target;
    bullet->damage = attack.gunDamage;
    bullet->transform()->SetPositionAndRotation(point.position(), Quaternion::LookRotation(point.forward()));
    bullet->gameObject()->SetActive(true);
    bullet->isShoot = true;
    return bullet;
}

engine::Routine LaunchSpray(engine::Ref<BulletView> bullet, engine::Ref<Transform> point, float speed,
                            engine::Ref<AttackHandler> attack, int shootNum) {
    co_await engine::EndOfFrame();
    if (bullet && point) {
        // Placed again because the muzzle may have moved since PlaceSprayBullet ran earlier in the
        // frame.
        bullet->transform()->SetPosition(point->position());
        if (bullet->bulletRb) {
            bullet->bulletRb->isKinematic = false;
            bullet->bulletRb->SetVelocity(point->forward() * speed);
        }
        if (bullet->trailRenderer) bullet->trailRenderer->SetActive(true);
    }
    // Stands outside the bullet test, so a lost bullet or point still ends the attack. Shot 1
    // leaves it open, shot 3 closes it.
    if (shootNum >= 2 && attack) attack->SetAttackDone();
}

bool LandingPoint(const char* who, const std::vector<engine::Ref<Transform>>& points, CommonView* target,
                  bool isHighRange, Vector3& landing) {
    if (!isHighRange && target) {
        landing = target->transform()->position();
        return true;
    }
    Transform* point =
        gun_core::Entry(who, points, isHighRange ? kHighLanding : kLowLanding, "the launch points");
    if (!point) return false;
    landing = point->position();
    return true;
}

engine::Routine FlyGrenade(engine::Ref<BulletView> grenade, Vector3 landing, float duration,
                           engine::Ref<AttackHandler> attack) {
    Transform* t = grenade->transform();
    engine::tween::Rotate(t, Vector3(-153, 0, 0), 0.6f).SetEase(engine::Ease::Linear);
    // Shared by the callback and the routine. A normal landing sets it, so the attack is reported
    // done once; a jump that was killed leaves it false, and the check after the wait reports
    // instead.
    auto landed = std::make_shared<bool>(false);
    engine::Tween jump = engine::tween::Jump(t, landing, 1.2f, 1, duration)
                             .SetEase(engine::Ease::Linear)
                             .OnComplete([grenade, attack, landed] {
                                 *landed = true;
                                 if (attack) attack->SetAttackDone();
                                 if (grenade && !grenade->isImpacted) grenade->DestroyThisBullet(true, false);
                             });
    co_await engine::WaitUntil([jump] { return !jump.IsActive(); });
    if (!*landed && attack) attack->SetAttackDone();
}

}  // namespace game::launcher_core
