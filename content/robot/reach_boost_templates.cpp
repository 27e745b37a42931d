/*
 * Builds three boost objects on the roots it is given. The hook's bullet is a small trigger sphere
 * with a BulletView, a glowing head and a streak. The claw and boomerang builders lay their shapes
 * out on a circle of kBoostBladeRadius and then share MakeBladeVolume, which adds the damage
 * component, the trigger box and the body. All three leave root inactive, so whoever uses one must
 * switch it on.
 */
#include "content/robot/reach_boost_templates.h"

#include <cmath>
#include <string>

#include "content/robot/robot_shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/bullet_view.h"
#include "game/combat/claw_boost_blade_view.h"
#include "game/foundation/y_rotation.h"

namespace content::robot {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// A trigger volume round the robot, standing on the ground once risen, with the blade's damage.
void MakeBladeVolume(GameObject* root, float height) {
    root->AddComponent<game::ClawBoostBladeView>();
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->isTrigger = true;
    // The radius counts from the centre, so the box is 2 x 2.2 = 4.4 units on a side.
    collider->size = {2 * kBoostBladeRadius, height, 2 * kBoostBladeRadius};
    // Raised by half its height, so the box stands on the root's origin instead of being sunk
    // halfway below it.
    collider->center = {0, height / 2, 0};
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Kinematic, so contacts and gravity do not move the blades; the trigger moves with its
    // object.
    body->isKinematic = true;
    body->useGravity = false;
    root->SetActive(false);
}

}  // namespace

void BuildHookBoostBulletTemplate(GameObject* root) {
    root->tag = kHookBoostBulletTag;
    auto* view = root->AddComponent<game::BulletView>();
    view->isThisBoostBullet = true;
    auto* collider = root->AddComponent<engine::SphereCollider>();
    collider->isTrigger = true;
    collider->radius = 0.3f;
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    body->mass = 0.1f;
    view->bulletRb = body;
    // A glowing hook head: readable whichever way the bullet is turned.
    GameObject* core = Shape("Core", root, Primitive::Sphere, {0, 0, 0}, {0.32f, 0.32f, 0.32f},
                             Color(1.f, 0.85f, 0.1f), {0, 0, 0}, engine::ShaderKind::Unlit);
    // The core's scale applies here as well: 1.8 x 0.32 = 0.576 across, a radius of 0.288 that
    // nearly fills the 0.3 trigger sphere.
    Shape("Halo", core, Primitive::Sphere, {0, 0, 0}, {1.8f, 1.8f, 1.8f}, Color(1.f, 0.6f, 0.1f, 0.35f),
          {0, 0, 0}, engine::ShaderKind::Transparent);
    view->bulletRenderer = core->GetComponent<engine::MeshRenderer>();
    // The view takes a whole object as its trail, so the streak hangs under a plain node of its
    // own.
    GameObject* trail = Node("Trail", root, {0, 0, 0});
    Shape("Streak", trail, Primitive::Box, {0, 0, -0.4f}, {0.12f, 0.12f, 0.8f}, Color(1.f, 0.75f, 0.2f, 0.5f),
          {0, 0, 0}, engine::ShaderKind::Transparent);
    view->trailRenderer = trail;
    root->SetActive(false);
}

void BuildClawBoostBladeTemplate(GameObject* root) {
    // A crown of steel claws breaking out of the ground in a circle round the robot.
    const Color steel(0.82f, 0.84f, 0.9f), purple(0.45f, 0.15f, 0.65f);
    constexpr int kClaws = 12;
    for (int i = 0; i < kClaws; ++i) {
        const float a = 360.f * i / kClaws;
        const float rad = a * engine::Mathf::Deg2Rad;
        // Sine on x and cosine on z make the angle a yaw from forward: claw 0 stands at z 2.2, and
        // claw 3, at 90 degrees, at x 2.2. The same angle turns the claw, so its 12 degree tilt
        // runs along the radius for each one.
        const Vector3 at{kBoostBladeRadius * std::sin(rad), 0.7f, kBoostBladeRadius * std::cos(rad)};
        Shape("Claw" + std::to_string(i), root, Primitive::Cone, at, {0.22f, 1.4f, 0.08f}, steel,
              {-12, a, 0});
    }
    // 2 x 2.2 + 0.4 = 4.8 across, so the rim shows 0.2 beyond the circle of claws.
    Shape("Rim", root, Primitive::Cylinder, {0, 0.02f, 0},
          {2 * kBoostBladeRadius + 0.4f, 0.04f, 2 * kBoostBladeRadius + 0.4f},
          Color(purple.r, purple.g, purple.b, 0.5f), {0, 0, 0}, engine::ShaderKind::Transparent);
    // The volume is as tall as the claws, 1.4.
    MakeBladeVolume(root, 1.4f);
}

void BuildBoomerangBoostTemplate(GameObject* root) {
    // Four boomerang blades whirling round the robot just above the ground.
    const Color magenta(0.95f, 0.15f, 0.6f), white(1, 1, 1);
    // The blades hang under a node of their own, so they can turn while the root and its trigger
    // box do not.
    GameObject* spinner = Node("Spinner", root, {0, 0.5f, 0});
    for (int i = 0; i < 4; ++i) {
        const float a = 90.f * i;
        const float rad = a * engine::Mathf::Deg2Rad;
        GameObject* blade =
            Node("Blade" + std::to_string(i), spinner,
                 {kBoostBladeRadius * std::sin(rad), 0, kBoostBladeRadius * std::cos(rad)}, {0, a, 0});
        // The sign mirrors both the shift and the 30 degree turn, so the two wings form a bent
        // blade around the hub.
        for (int side : {-1, 1})
            Shape(side < 0 ? "WingLeft" : "WingRight", blade, Primitive::Box, {side * 0.25f, 0, 0.1f},
                  {0.6f, 0.08f, 0.16f}, magenta, {0, side * 30.f, 0});
        Shape("Hub", blade, Primitive::Sphere, {0, 0, 0}, {0.14f, 0.14f, 0.14f}, white);
    }
    spinner->AddComponent<game::YRotation>()->rotationSpeed = 540;
    // A height of 1 centres the box at 0.5, level with the spinner.
    MakeBladeVolume(root, 1.f);
}

}  // namespace content::robot
