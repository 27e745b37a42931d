// The laser family: each model carries its own bolt template (tagged for the pool) in its muzzle.
#include "content/robot/robot_shapes.h"
#include "content/weapons/weapon_models.h"
#include "content/weapons/weapon_parts.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/bullet_view.h"

namespace content::weapons {

using engine::Color;
using engine::GameObject;
using engine::ShaderKind;
using robot::Primitive;
using robot::Shape;

namespace {

// A glowing bolt with a fading tail: trigger sphere, kinematic body until launched, inactive in the model.
void AddBolt(game::GunView& view, const char* tag, const Color& core, const Color& glow) {
    // The bolt hangs at the origin of the muzzle, so the model must set shootPoint before it calls
    // this.
    GameObject* bolt = robot::Node("Bolt", view.shootPoint->gameObject(), {0, 0, 0});
    // The three models pass different tags, which keeps their bolts apart although their build is
    // the same.
    bolt->tag = tag;
    auto* bullet = bolt->AddComponent<game::BulletView>();
    auto* collider = bolt->AddComponent<engine::SphereCollider>();
    collider->radius = 0.14f;
    collider->isTrigger = true;
    auto* body = bolt->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    body->mass = 0.1f;
    bullet->bulletRb = body;
    // The sphere is stretched along z, the way the barrel points: 0.1 across and 0.6 long. The
    // glow is its child and multiplies that scale, to 0.2 across and 0.72 long.
    GameObject* beam = Shape("Beam", bolt, Primitive::Sphere, {0, 0, 0}, {0.1f, 0.1f, 0.6f}, core, {0, 0, 0},
                             ShaderKind::Unlit);
    Shape("Glow", beam, Primitive::Sphere, {0, 0, 0}, {2.f, 2.f, 1.2f}, glow, {0, 0, 0},
          ShaderKind::Transparent);
    bullet->bulletRenderer = beam->GetComponent<engine::MeshRenderer>();
    // The trail hangs on the bolt and not on the beam, so its offset and size are not stretched by
    // the beam's scale. It shares the half-transparent glow colour.
    bullet->trailRenderer = Shape("Trail", bolt, Primitive::Cylinder, {0, 0, -0.6f}, {0.07f, 0.45f, 0.07f},
                                  glow, {90, 0, 0}, ShaderKind::Transparent);
    // Switched off once it is complete, so that the model does not show a bolt sitting in its
    // muzzle. It stays in the model as the object that buttletObj refers to.
    bolt->SetActive(false);
    view.buttletObj = bolt;
}

}  // namespace

// The laser models are built in the same order: shapes first, then BeginModel for the view, then
// the muzzle, and after it the bolt, flash and boost point, which are added through that view.
void BuildLaserGunModel(GameObject* root) {
    const Color white(0.92f, 0.92f, 0.95f), red(0.95f, 0.12f, 0.1f), dark(0.2f, 0.2f, 0.22f);
    GameObject* body = Shape("Body", root, Primitive::Box, {0, 0.04f, 0.16f}, {0.11f, 0.13f, 0.4f}, white);
    Shape("Grip", root, Primitive::Box, {0, -0.06f, 0.02f}, {0.08f, 0.16f, 0.09f}, dark, {-15, 0, 0});
    Shape("Barrel", root, Primitive::Cylinder, {0, 0.05f, 0.44f}, {0.06f, 0.16f, 0.06f}, dark, {90, 0, 0});
    Shape("Emitter", root, Primitive::Cylinder, {0, 0.05f, 0.6f}, {0.09f, 0.02f, 0.09f}, red, {90, 0, 0},
          ShaderKind::Unlit);
    Shape("Stripe", root, Primitive::Box, {0, 0.11f, 0.16f}, {0.04f, 0.01f, 0.36f}, red, {0, 0, 0},
          ShaderKind::Unlit);
    // The body shape is passed on as the model's main part, so it has to exist by now. The view
    // that comes back is what the helpers below fill in.
    game::GunView* view = BeginModel(root, body, {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.05f, 0.63f});
    // The first colour is the pale, solid beam; the second, with an alpha of 0.5, serves both the
    // glow and the trail.
    AddBolt(*view, "LaserBolt", Color(1, 0.85f, 0.85f), Color(1, 0.1f, 0.05f, 0.5f));
    AddFlash(*view, Color(1, 0.3f, 0.2f));
    // On the barrel's line at the muzzle's height, 0.17 in front of it.
    AddBoostPoint(*view, {0, 0.05f, 0.8f});
}

void BuildSiFiGunModel(GameObject* root) {
    const Color navy(0.1f, 0.16f, 0.42f), cyan(0.2f, 0.95f, 1.f), silver(0.7f, 0.74f, 0.8f);
    GameObject* body = Shape("Body", root, Primitive::Box, {0, 0.05f, 0.14f}, {0.14f, 0.12f, 0.34f}, navy);
    Shape("Grip", root, Primitive::Box, {0, -0.06f, 0.02f}, {0.07f, 0.15f, 0.08f}, silver, {-15, 0, 0});
    Shape("Core", root, Primitive::Sphere, {0, 0.12f, 0.1f}, {0.12f, 0.12f, 0.12f}, cyan, {0, 0, 0},
          ShaderKind::Unlit);
    // Three rings step forward and shrink: z is 0.34, 0.43 and 0.52, the width 0.16, 0.13 and
    // 0.10. The last is cyan and unlit, so the narrow end appears to glow.
    for (int i = 0; i < 3; ++i)
        Shape("Ring" + std::to_string(i), root, Primitive::Cylinder, {0, 0.05f, 0.34f + 0.09f * i},
              {0.16f - 0.03f * i, 0.025f, 0.16f - 0.03f * i}, i == 2 ? cyan : silver, {90, 0, 0},
              i == 2 ? ShaderKind::Unlit : ShaderKind::Opaque);
    // Runs from z 0.3 to 0.6 through the middle of the rings and ends just short of the muzzle at
    // 0.62, so the rings do not seem to float.
    Shape("Prong", root, Primitive::Box, {0, 0.05f, 0.45f}, {0.03f, 0.03f, 0.3f}, silver);
    game::GunView* view = BeginModel(root, body, {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.05f, 0.62f});
    AddBolt(*view, "SiFiBolt", Color(0.85f, 1, 1), Color(0.1f, 0.8f, 1, 0.5f));
    AddFlash(*view, Color(0.3f, 0.9f, 1));
    AddBoostPoint(*view, {0, 0.05f, 0.8f});
}

void BuildPoisonStrikeModel(GameObject* root) {
    const Color lime(0.45f, 1.f, 0.1f), olive(0.25f, 0.3f, 0.12f), black(0.1f, 0.1f, 0.1f);
    GameObject* body = Shape("Body", root, Primitive::Box, {0, 0.03f, 0.14f}, {0.12f, 0.12f, 0.36f}, olive);
    Shape("Grip", root, Primitive::Box, {0, -0.07f, 0.02f}, {0.08f, 0.15f, 0.09f}, black, {-15, 0, 0});
    // Transparent, unlike the solid cap above it, so the canister looks like a vessel of liquid.
    // It stands upright, whereas the nozzle is turned to lie along z.
    Shape("Canister", root, Primitive::Cylinder, {0, 0.17f, 0.08f}, {0.12f, 0.09f, 0.12f}, lime, {0, 0, 0},
          ShaderKind::Transparent);
    Shape("CanisterCap", root, Primitive::Cylinder, {0, 0.225f, 0.08f}, {0.13f, 0.02f, 0.13f}, black);
    Shape("Nozzle", root, Primitive::Cone, {0, 0.03f, 0.4f}, {0.12f, 0.18f, 0.12f}, black, {90, 0, 0});
    Shape("Drip", root, Primitive::Sphere, {0, 0.03f, 0.5f}, {0.06f, 0.06f, 0.06f}, lime, {0, 0, 0},
          ShaderKind::Unlit);
    game::GunView* view = BeginModel(root, body, {1, 1, 1});
    // This barrel line is at y 0.03, lower than on the other two laser models. Muzzle and boost
    // point both use that height, so a change to one needs the same change to the other.
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.03f, 0.54f});
    AddBolt(*view, "PoisonBolt", Color(0.8f, 1, 0.6f), Color(0.4f, 1, 0.1f, 0.5f));
    AddFlash(*view, Color(0.5f, 1, 0.2f));
    AddBoostPoint(*view, {0, 0.03f, 0.75f});
}

}  // namespace content::weapons
