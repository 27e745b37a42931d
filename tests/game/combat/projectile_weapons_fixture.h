#pragma once
// The projectile weapons on test robots: the test weapon models get what these weapons read (launch and
// landing points, a grenade, boost points, an aim marker), robots get a shoulder holder, and the scene a
// player controller with boost pellets.
#include <string>

#include "game/control/player_controller.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/game/combat/launch_watch.h"

namespace combattest {

// List entries of the projectile weapons' models (weaponList order).
inline constexpr int kShotGunModel = 1;
inline constexpr int kMissileModel = 3;
inline constexpr int kGrenadeModel = 4;
inline constexpr int kCrossbowModel = 6;
inline constexpr int kSharkModel = 9;
inline constexpr int kMissileLaunchPoints = 3;

inline engine::ParticleSystem* TestBurst(const std::string& name, GameObject* parent) {
    auto* ps = GameObject::Create(name, parent->transform())->AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    return ps;
}

inline engine::Transform* Point(const std::string& name, GameObject* parent, const Vector3& at,
                                float yaw = 0) {
    GameObject* p = GameObject::Create(name, parent->transform());
    p->transform()->SetLocalPosition(at);
    p->transform()->SetLocalEulerAngles({0, yaw, 0});
    return p->transform();
}

// Adds to test model `index` what the projectile weapons read; a model already equipped is left alone.
inline void EquipModel(game::GunView& view, int index) {
    if (view.boostBulletObj) return;
    GameObject* root = view.gameObject();
    // Two boost points in a V, in place of the one every test model has.
    view.boostShootPointList = {Point("Boost0", root, {-0.1f, 0, 0.6f}, -12),
                                Point("Boost1", root, {0.1f, 0, 0.6f}, 12)};
    view.boostBulletObj = GameObject::Create("BoostRack", root->transform());
    game::BulletView* bolt = view.buttletObj->GetComponent<game::BulletView>();
    if (index == kCrossbowModel) bolt->isThisCrossBowBullet = true;
    if (index == kMissileModel)
        for (int i = 0; i < kMissileLaunchPoints; ++i)
            view.multiShootPoint.push_back(
                Point("Tube" + std::to_string(i), root, {-0.2f + 0.2f * i, 0.3f, 0.5f}));
    if (index != kGrenadeModel && index != kSharkModel) return;
    const float lean[] = {-8, 8, 0, 0};
    for (int i = 0; i < 4; ++i)
        view.multiShootPoint.push_back(Point("Spray" + std::to_string(i), root, {0, 0, 0.5f}, lean[i]));
    view.multiShootPoint.push_back(Point("LowLanding", root, {0, -1, 4}));
    view.multiShootPoint.push_back(Point("HighLanding", root, {0, -1, 8}));
    GameObject* grenade = GameObject::Create("Grenade", view.shootPoint.get());
    grenade->tag = "TestGrenade_" + std::to_string(index);
    auto* g = grenade->AddComponent<game::BulletView>();
    auto* collider = grenade->AddComponent<engine::SphereCollider>();
    collider->radius = 0.15f;
    collider->isTrigger = true;
    auto* body = grenade->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    g->bulletRb = body;
    g->bulletRenderer =
        GameObject::Create("Shell", grenade->transform())->AddComponent<engine::MeshRenderer>();
    g->trailRenderer = GameObject::Create("Trail", grenade->transform());
    g->blastParticle = TestBurst("Blast", grenade);
    grenade->SetActive(false);
    view.seconderyBulletObj = grenade;
    view.seconderyShootTarget = GameObject::Create("AimMarker", root->transform());
    view.seconderyShootTarget->SetActive(false);
    view.seconderyBulletMuzzeleFlash = TestBurst("GrenadeFlash", root);
}

class ProjectileWeaponTest : public CombatTest {
public:
    // The arena with equipped models and a player controller holding `boostPellets` shotgun boost pellets
    // and `aimPoints` missile boost aim points on a ring of radius 3 round its marker.
    void Load(int difficulty = 0, int boostPellets = 35, int aimPoints = 30) {
        LoadArena(difficulty, [this, boostPellets, aimPoints] {
            for (int i : {kShotGunModel, kMissileModel, kGrenadeModel, kCrossbowModel, kSharkModel})
                EquipModel(*assemble->weaponList[i], i);
            GameObject* holder = GameObject::Create("PlayerController");
            player = holder->AddComponent<game::PlayerController>();
            GameObject* pellet = MakeProjectileTemplate("TestBoostPellet");
            pellet->GetComponent<game::BulletView>()->isThisBoostBullet = true;
            for (int i = 0; i < boostPellets; ++i) {
                GameObject* copy = engine::Instantiate(pellet, holder->transform());
                copy->SetActive(false);
                player->shootGunBoostBulletList.push_back(copy);
            }
            GameObject* marker = GameObject::Create("MissileMarker", holder->transform());
            for (int i = 0; i < aimPoints; ++i) {
                const float a = 6.2831853f * i / std::max(aimPoints, 1);
                player->missileBoostDefaultPosList.push_back(
                    Point("Aim" + std::to_string(i), marker, {3 * std::sin(a), 0.5f, 3 * std::cos(a)}));
            }
            marker->SetActive(false);
            player->boostMissileIndicatorPos = marker;
        });
        game::Controller::self->playerController = player;
    }

    // A robot with a shoulder holder whose weapon Gun initialised before its first frame; sensing off.
    template <class Gun>
    TestRobot Armed(const std::string& name, const Vector3& at, float yaw = 0, bool mainPlayer = false) {
        TestRobot r = MakeRobot(name, at, yaw, mainPlayer);
        r.sensing->gameObject()->SetActive(false);
        GameObject* shoulder = GameObject::Create("ShoulderGunHolder", r.root->transform());
        shoulder->transform()->SetLocalPosition({0, 1.6f, 0});
        r.hub->sholderGunHolderParent = shoulder->transform();
        r.root->AddComponent<Gun>();
        h.Step(1);
        return r;
    }

protected:
    engine::Ref<game::PlayerController> player;
};

}  // namespace combattest
