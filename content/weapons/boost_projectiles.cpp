/*
 * Builds the templates of three boost projectiles and fits the player controller with them.
 * DefineBoostProjectileTemplates registers the builders by name, and AddBoostProjectiles fetches
 * the templates by the same names, so registration comes first. Each builder starts from
 * BoostProjectile, which sets up tag, collider and body, then adds its shapes and hands the
 * renderer and trail to the bullet view. AddBoostProjectiles also creates the pools' holders and
 * the marker with its aim points, which are children of the player's object.
 */
#include "content/weapons/boost_projectiles.h"

#include <cmath>

#include "content/robot/robot_effects.h"
#include "content/robot/robot_shapes.h"
#include "content/weapons/weapon_parts.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/bullet_view.h"
#include "game/control/player_controller.h"

namespace content::weapons {

using engine::Color;
using engine::GameObject;
using engine::ShaderKind;
using robot::Primitive;
using robot::Shape;

namespace {

// The template root as a boost projectile: tagged apart from every pooled projectile, trigger sphere, body.
game::BulletView* BoostProjectile(GameObject* root, const char* tag, float radius) {
    root->tag = tag;
    auto* view = root->AddComponent<game::BulletView>();
    view->isThisBoostBullet = true;
    auto* collider = root->AddComponent<engine::SphereCollider>();
    collider->radius = radius;
    collider->isTrigger = true;
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so physics leaves the projectile where it is put until
    // something changes the body.
    body->isKinematic = true;
    body->useGravity = false;
    body->mass = 0.1f;
    view->bulletRb = body;
    // Switched off here, before the builders add their shapes. Those become children of the
    // inactive root, so the template does not show while it is being built.
    root->SetActive(false);
    return view;
}

void BuildShotGunBoostBullet(GameObject* root) {
    game::BulletView* view = BoostProjectile(root, kShotGunBoostBullet, 0.3f);
    GameObject* core = Shape("Core", root, Primitive::Sphere, {0, 0, 0}, {0.34f, 0.34f, 0.5f},
                             Color(1, 0.9f, 0.4f), {0, 0, 0}, ShaderKind::Unlit);
    // A child of the core, so the scales multiply: 0.34 * 1.8 gives a glow about 0.61 wide, and
    // 0.5 * 1.4 one 0.7 long. Resizing the core resizes the glow with it.
    Shape("Glow", core, Primitive::Sphere, {0, 0, 0}, {1.8f, 1.8f, 1.4f}, Color(1, 0.5f, 0.1f, 0.4f),
          {0, 0, 0}, ShaderKind::Transparent);
    view->bulletRenderer = core->GetComponent<engine::MeshRenderer>();
    // The quarter turn about x lays the cylinder's long axis along z, and the negative z offset
    // puts it behind the core.
    view->trailRenderer = Shape("Trail", root, Primitive::Cylinder, {0, 0, -0.6f}, {0.25f, 0.45f, 0.25f},
                                Color(1, 0.45f, 0.1f, 0.4f), {90, 0, 0}, ShaderKind::Transparent);
}

void BuildCrossbowBoostArrow(GameObject* root) {
    game::BulletView* view = BoostProjectile(root, kCrossbowBoostArrow, 0.12f);
    view->isThisCrossBowBullet = true;
    // Shaft and head are merged into one object, so the single renderer stored below covers the
    // whole arrow.
    GameObject* body = MergedShape("ArrowBody", root,
                                   {{Primitive::Cylinder, {0, 0, -0.22f}, {0.04f, 0.46f, 0.04f}, {90, 0, 0}},
                                    {Primitive::Cone, {0, 0, 0.06f}, {0.1f, 0.14f, 0.1f}, {90, 0, 0}}},
                                   Color(1, 0.85f, 0.3f), ShaderKind::Unlit);
    view->bulletRenderer = body->GetComponent<engine::MeshRenderer>();
    view->trailRenderer = Shape("Trail", root, Primitive::Cylinder, {0, 0, -0.9f}, {0.05f, 0.3f, 0.05f},
                                Color(1, 1, 1, 0.5f), {90, 0, 0}, ShaderKind::Transparent);
}

void BuildMissileBoostBullet(GameObject* root) {
    game::BulletView* view = BoostProjectile(root, kMissileBoostBullet, 0.12f);
    view->isThisMissile = true;
    GameObject* hull = MergedShape("MissileBody", root,
                                   {{Primitive::Cylinder, {0, 0, 0}, {0.1f, 0.36f, 0.1f}, {90, 0, 0}},
                                    {Primitive::Cone, {0, 0, 0.23f}, {0.1f, 0.1f, 0.1f}, {90, 0, 0}}},
                                   Color(1, 0.3f, 0.15f));
    view->bulletRenderer = hull->GetComponent<engine::MeshRenderer>();
    // The trail here is a plain node with a smoke loop under it. The view's field takes a game
    // object, so a particle trail fits it as well as a mesh does.
    GameObject* trail = robot::Node("Trail", root, {0, 0, -0.2f});
    robot::AddLoop("Smoke", trail, {0, 0, 0}, {Color(1, 0.7f, 0.3f, 0.6f), 0, 0.3f, 0.4f, 0.12f}, 30);
    view->trailRenderer = trail;
}

GameObject* Holder(const char* name, GameObject* parent) {
    return GameObject::Create(name, parent->transform());
}

}  // namespace

void DefineBoostProjectileTemplates() {
    engine::Templates::Define(kShotGunBoostBullet, BuildShotGunBoostBullet);
    engine::Templates::Define(kCrossbowBoostArrow, BuildCrossbowBoostArrow);
    engine::Templates::Define(kMissileBoostBullet, BuildMissileBoostBullet);
}

void AddBoostProjectiles(game::PlayerController& player) {
    GameObject* root = player.gameObject();
    player.shotGunBoostBullet = engine::Templates::Get(kShotGunBoostBullet);
    player.crossGunBoostBullet = engine::Templates::Get(kCrossbowBoostArrow);
    player.missileGunBoostBullet = engine::Templates::Get(kMissileBoostBullet);
    player.shotGunBulletHolder = Holder("ShotGunBulletHolder", root)->transform();
    player.boostBulletHoder = Holder("BoostBulletHolder", root)->transform();
    // A holder that is already set is kept; replacing it would leave two objects for the same
    // pool.
    if (!player.laserGunBulletHolder)
        player.laserGunBulletHolder = Holder("LaserGunBulletHolder", root)->transform();

    // The marker is a ring on the ground; the aim points lie round it, so the boost missiles rain down in
    // a circle round the spinning robot.
    GameObject* indicator = robot::Node("BoostMissileIndicator", root, {0, 0, 0});
    // Twice the radius makes the disc 7 across, so its rim lies at the 3.5 of the aim points. It
    // is lifted by 0.03 to stay clear of the ground plane.
    Shape("Ring", indicator, Primitive::Cylinder, {0, 0.03f, 0},
          {kMissileBoostRadius * 2, 0.01f, kMissileBoostRadius * 2}, Color(1, 0.25f, 0.1f, 0.25f), {0, 0, 0},
          ShaderKind::Transparent);
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < kMissileBoostAimPoints; ++i) {
        // Stepping 11 thirtieths round the circle, so that one shot's missiles land apart.
        const float angle = 2 * kPi * (i * 11 % kMissileBoostAimPoints) / kMissileBoostAimPoints;
        // Sine goes to x and cosine to z, so entry 0 lies straight ahead along z.
        const engine::Vector3 at(kMissileBoostRadius * std::sin(angle), -0.2f,
                                 kMissileBoostRadius * std::cos(angle));
        // The points are children of the marker and move with it. They are appended, so a second
        // call on the same controller would add thirty more.
        player.missileBoostDefaultPosList.push_back(
            robot::Node("BoostAim" + std::to_string(i), indicator, at)->transform());
    }
    indicator->SetActive(false);
    player.boostMissileIndicatorPos = indicator;
}

}  // namespace content::weapons
