/*
 * Assembles the projectile on root: a trigger sphere and a light body without gravity, with the
 * slug and trail as child shapes. The BulletView is given the body, the slug's renderer and the
 * trail object, so those must be built before they are assigned. The body is not made kinematic,
 * so it can fly by its velocity.
 */
#include "content/robot/projectile_template.h"

#include "content/robot/robot_shapes.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/bullet_view.h"

namespace content::robot {

using engine::Color;

void BuildProjectileTemplate(engine::GameObject* root) {
    root->tag = kProjectileTag;
    auto* view = root->AddComponent<game::BulletView>();
    auto* collider = root->AddComponent<engine::SphereCollider>();
    collider->radius = 0.15f;
    collider->isTrigger = true;
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->mass = 0.1f;
    view->bulletRb = body;

    engine::GameObject* slug = Shape("Slug", root, Primitive::Sphere, {0, 0, 0}, {0.22f, 0.22f, 0.34f},
                                     Color(1.f, 0.85f, 0.3f), {0, 0, 0}, engine::ShaderKind::Unlit);
    view->bulletRenderer = slug->GetComponent<engine::MeshRenderer>();
    // Centred at z -0.45 and 0.7 long, the trail runs from -0.1 to -0.8; its front is hidden in
    // the slug, whose tail ends at -0.17.
    engine::GameObject* trail =
        Shape("Trail", root, Primitive::Cylinder, {0, 0, -0.45f}, {0.1f, 0.7f, 0.1f},
              Color(1.f, 0.6f, 0.15f, 0.45f), {90, 0, 0}, engine::ShaderKind::Transparent);
    view->trailRenderer = trail;
}

}  // namespace content::robot
