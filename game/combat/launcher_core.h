#pragma once
// What the grenade and shark launchers share: a spray of weak bullets from the model's four spray points
// and a grenade lobbed on a jump arc onto its landing point, where it blows up. The two classes repeat the
// same fields and call these.
#include <memory>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/combat/gun_core.h"

namespace game::launcher_core {

inline constexpr int kSprayPoints = 4;  // entries 0 to 3 of the model's launch points
inline constexpr int kLowLanding = 4;   // where a low grenade lands without a target robot
inline constexpr int kHighLanding = 5;  // where a high grenade lands
inline constexpr float kGrenadeDamage = 300;
inline constexpr float kSoftPush = 10;  // the push of every target-aimed spray bullet but the first

// The family's initialisation with the model's launch points, and the aim marker moved onto the robot.
template <class Gun>
void Initialize(Gun& gun, engine::Ref<Gun> AttackHandler::*slot) {
    CommonView* robot = gun_core::Register(gun, slot);
    if (!robot) return;
    gun.gView = gun_core::MountModel(gun.TypeName(), gun.thisGunModule, *robot, gun.isSetGunInRightHand);
    if (!gun.gView) return;
    gun.shootPoint = gun.gView->multiShootPoint;
    if (engine::GameObject* marker = gun.gView->seconderyShootTarget.get()) {
        engine::Transform* t = marker->transform();
        t->SetParent(robot->transform(), false);
        t->SetLocalPosition(engine::Vector3(0, 0, 0));
        t->SetRotation(engine::Quaternion::identity());
        marker->SetActive(true);
    } else {
        engine::Debug::LogWarningf("{}: the weapon model has no aim marker", gun.TypeName());
    }
}

// One spray bullet placed at point, looking along it, armed for attack's robot (and target, when given)
// and shown; null (logged) without a template or pool.
BulletView* PlaceSprayBullet(const char* who, GunView& gView, AttackHandler& attack, engine::Transform& point,
                             CommonView* target, bool softPush);

// A spray bullet's launch at the end of the frame along its launch point; from the second shot on it ends
// the attack.
engine::Routine LaunchSpray(engine::Ref<BulletView> bullet, engine::Ref<engine::Transform> point, float speed,
                            engine::Ref<AttackHandler> attack, int shootNum);

// A spray: with a target robot one bullet per launch point (only that robot can be hurt), else exactly the
// four spray points (any robot but the shooter).
template <class Gun>
void Spray(Gun& gun, CommonView* target, int shootNum) {
    GunView& view = *gun.gView;
    if (view.flashParticle) view.flashParticle->Play();
    const int count = target ? static_cast<int>(gun.shootPoint.size()) : kSprayPoints;
    bool launched = false;
    for (int i = 0; i < count; ++i) {
        engine::Transform* point = gun_core::Entry(gun.TypeName(), gun.shootPoint, i, "the launch points");
        if (!point) continue;
        BulletView* bullet =
            PlaceSprayBullet(gun.TypeName(), view, *gun.attackHandler, *point, target, target && i > 0);
        if (!bullet) continue;
        launched = true;
        gun.StartRoutine(gun.WaitAndShoot(bullet, point, shootNum));
    }
    // A spray that could not fire still ends an attack that it would have ended.
    if (!launched && shootNum >= 2) gun.attackHandler->SetAttackDone();
}

// Shot shootNum of a burst: 2 lobs a grenade, every other a spray. Target or point decides the spray's
// reach and, for a low grenade, the landing point; nothing without either.
template <class Gun>
void Shoot(Gun& gun, CommonView* target, engine::Transform* point, int shootNum, bool isHighRange) {
    if (!target && !point) return;
    if (!gun.attackHandler || !gun.gView) {
        engine::Debug::LogErrorf("{}: shot of a weapon that never set up", gun.TypeName());
        return;
    }
    if (target) gun.currentTargetCommonView = target;
    if (gun.gView->buttletObj) gun.gView->buttletObj->SetActive(false);
    if (shootNum == 2)
        gun.StartRoutine(gun.LaunchGranade(isHighRange));
    else
        Spray(gun, target, shootNum);
}

// Where a grenade launched now lands: entry 5 high; low, on the held target robot or else entry 4. False
// (logged) when that point is missing.
bool LandingPoint(const char* who, const std::vector<engine::Ref<engine::Transform>>& points,
                  CommonView* target, bool isHighRange, engine::Vector3& landing);

// The flight of a placed, active grenade: its turn and jump onto landing; at the landing the attack ends
// and a grenade that hit nothing on its way blows up. The routine lasts the flight: a grenade restocked in
// flight (its tweens killed) still ends the attack.
engine::Routine FlyGrenade(engine::Ref<BulletView> grenade, engine::Vector3 landing, float duration,
                           engine::Ref<AttackHandler> attack);

// One grenade: launch flash, placed at the grenade muzzle, launched at the end of the frame.
template <class Gun>
engine::Routine LaunchGranade(Gun& gun, bool isHighRange) {
    const char* who = gun.TypeName();
    engine::Ref<GunView> view = gun.gView;
    engine::Ref<AttackHandler> attack = gun.attackHandler;
    if (!view || !attack) co_return;
    if (view->seconderyBulletMuzzeleFlash) view->seconderyBulletMuzzeleFlash->Play();
    engine::Ref<BulletView> grenade = gun_core::TakeProjectile(who, view->seconderyBulletObj.get());
    if (!view->shootPoint) engine::Debug::LogErrorf("{}: the weapon model has no grenade muzzle", who);
    if (!grenade || !view->shootPoint) {
        attack->SetAttackDone();  // the landing that would end the attack never comes
        co_return;
    }
    grenade->transform()->SetPositionAndRotation(view->shootPoint->position(),
                                                 engine::Quaternion::identity());
    co_await engine::EndOfFrame();
    if (!grenade || !view || !view->shootPoint || !attack) co_return;
    engine::Vector3 landing;
    if (!LandingPoint(who, gun.shootPoint, gun.currentTargetCommonView.get(), isHighRange, landing)) {
        attack->SetAttackDone();
        co_return;
    }
    engine::Transform* t = grenade->transform();
    t->SetPositionAndRotation(view->shootPoint->position(), engine::Quaternion::Euler(-51, 0, 0));
    grenade->gameObject()->SetActive(true);
    grenade->playerCommonView = attack->commonView;
    grenade->isShoot = true;
    grenade->damage = kGrenadeDamage;
    gun.currentTargetCommonView = nullptr;
    co_await FlyGrenade(grenade, landing, isHighRange ? 0.6f : 0.3f, attack);
}

// One boost shot at the robot's default shoot point: a spray, then at the frame's end a low and a high
// grenade together.
template <class Gun>
engine::Routine Boost(Gun& gun) {
    engine::Ref<engine::Transform> target = gun.attackHandler && gun.attackHandler->commonView
                                                ? gun.attackHandler->commonView->defaultShootPoint
                                                : nullptr;
    if (!target) {
        engine::Debug::LogErrorf("{}: boost shot without the robot's default shoot point", gun.TypeName());
        co_return;
    }
    gun.Shoot(target.get(), 1, false);
    co_await engine::EndOfFrame();
    if (!target) co_return;
    gun.Shoot(target.get(), 2, false);
    gun.toggleBoost = false;
    gun.Shoot(target.get(), 2, true);
    gun.toggleBoost = true;
    co_await engine::EndOfFrame();
    co_await engine::NextFrame();
}

}  // namespace game::launcher_core
