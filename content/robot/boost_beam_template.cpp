/*
 * Assembles the beam on root: a kinematic trigger body with a BulletView, and a bright core inside
 * a wider, see-through glow. Collider and core share kBoostBeamLength, so what is seen and what
 * hits stay equally long.
 */
#include "content/robot/boost_beam_template.h"

#include "content/robot/robot_shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/bullet_view.h"

namespace content::robot {

using engine::Color;

void BuildBoostBeamTemplate(engine::GameObject* root) {
    root->tag = kBoostBeamTag;
    auto* view = root->AddComponent<game::BulletView>();
    view->isThisBoostBullet = true;
    view->isDontDistroy = true;
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->isTrigger = true;
    collider->size = {0.35f, 0.35f, kBoostBeamLength};
    // Centred half a length ahead, at z 2.25, so the box runs from the root at z 0 to 4.5.
    collider->center = {0, 0, kBoostBeamLength / 2};
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->useGravity = false;  // the beam stands where it is placed: no velocity, no fall
    body->isKinematic = true;
    body->mass = 0.1f;
    view->bulletRb = body;

    // The cylinder's length lies along y; the 90 degree turn about x lays it along z.
    engine::GameObject* core = Shape("Core", root, Primitive::Cylinder, {0, 0, kBoostBeamLength / 2},
                                     {0.12f, kBoostBeamLength, 0.12f}, Color(1.f, 0.95f, 0.9f), {90, 0, 0},
                                     engine::ShaderKind::Unlit);
    // As a child of the core it inherits its scale: 3.2 x 0.12 makes it 0.384 wide, and 1 keeps
    // the full length.
    Shape("Glow", core, Primitive::Cylinder, {0, 0, 0}, {3.2f, 1.f, 3.2f}, Color(1.f, 0.2f, 0.15f, 0.45f),
          {0, 0, 0}, engine::ShaderKind::Transparent);
    view->bulletRenderer = core->GetComponent<engine::MeshRenderer>();
    // Left inactive, so the template itself neither shows nor hits anything.
    root->SetActive(false);
}

}  // namespace content::robot
