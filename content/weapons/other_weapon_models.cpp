// The models of the shotgun, crossbow, reach weapons, missile pod and launchers, each with the projectile
// templates it fires, tagged for the pool and drawn so that a watcher tells the weapons apart: a hot
// cluster of pellets, a gold arrow with a white streak, smoking white missiles, green or blue spray slugs,
// a green grenade and a grey shark shell that burst where they land.
#include "content/robot/robot_animator.h"
#include "content/robot/robot_effects.h"
#include "content/robot/robot_shapes.h"
#include "content/weapons/weapon_models.h"
#include "content/weapons/weapon_parts.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/foundation/z_rotation.h"

namespace content::weapons {

using engine::Color;
using engine::GameObject;
using engine::ShaderKind;
using engine::Vector3;
using robot::Node;
using robot::Primitive;
using robot::Shape;

namespace {

// A streak behind a projectile flying along +z: a thin translucent cylinder from the tail backwards.
GameObject* Streak(GameObject* projectile, float tailZ, float length, float width, const Color& colour) {
    return Shape("Trail", projectile, Primitive::Cylinder, {0, 0, tailZ - length / 2},
                 {width, length / 2, width}, colour, {90, 0, 0}, ShaderKind::Transparent);
}

// Sets the projectile's drawn body (hidden on impact) and trail.
void Dress(game::BulletView& view, GameObject* body, GameObject* trail) {
    view.bulletRenderer = body->GetComponent<engine::MeshRenderer>();
    view.trailRenderer = trail;
}

// The collider of a reach weapon, on a shape of its own inside the casing: the weapon hides this shape's
// renderer when it takes the model, and the casing around it stays in sight.
GameObject* DropCore(GameObject* root, const Vector3& position, const Vector3& size) {
    return Shape("DropCore", root, Primitive::Box, position, size, Color(0.3f, 0.3f, 0.3f));
}

}  // namespace

void BuildShotGunModel(GameObject* root) {
    const Color gunmetal(0.16f, 0.17f, 0.19f), wood(0.5f, 0.28f, 0.12f), brass(0.85f, 0.65f, 0.25f);
    GameObject* body =
        Shape("Receiver", root, Primitive::Box, {0, 0.04f, 0.08f}, {0.13f, 0.12f, 0.24f}, gunmetal);
    Shape("Stock", root, Primitive::Box, {0, 0.0f, -0.14f}, {0.1f, 0.14f, 0.24f}, wood, {10, 0, 0});
    Shape("Pump", root, Primitive::Box, {0, 0.0f, 0.34f}, {0.12f, 0.07f, 0.16f}, wood);
    for (int side : {-1, 1})
        Shape(side < 0 ? "BarrelLeft" : "BarrelRight", root, Primitive::Cylinder,
              {side * 0.035f, 0.06f, 0.42f}, {0.06f, 0.3f, 0.06f}, gunmetal, {90, 0, 0});
    Shape("Bead", root, Primitive::Sphere, {0, 0.1f, 0.7f}, {0.025f, 0.025f, 0.025f}, brass);
    game::GunView* view = BeginModel(root, body, {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.06f, 0.74f});
    // A cluster of three glowing pellets with a short orange streak.
    game::BulletView* pellet =
        MakeProjectile("Pellet", "ShotGunPellet", view->shootPoint->gameObject(), {0, 0, 0}, 0.16f);
    const Color hot(1.f, 0.78f, 0.2f);
    GameObject* cluster = MergedShape("Pellets", pellet->gameObject(),
                                      {{Primitive::Sphere, {0, 0.06f, 0}, {0.09f, 0.09f, 0.09f}},
                                       {Primitive::Sphere, {-0.06f, -0.04f, 0.02f}, {0.09f, 0.09f, 0.09f}},
                                       {Primitive::Sphere, {0.06f, -0.04f, -0.02f}, {0.09f, 0.09f, 0.09f}}},
                                      hot, ShaderKind::Unlit);
    Dress(*pellet, cluster, Streak(pellet->gameObject(), -0.05f, 0.35f, 0.16f, Color(1, 0.45f, 0.1f, 0.45f)));
    view->buttletObj = pellet->gameObject();
    AddFlash(*view, Color(1, 0.75f, 0.3f));
    // The two boost pellets leave in a V.
    AddBoostPoint(*view, {-0.035f, 0.06f, 0.9f}, {0, -12, 0});
    AddBoostPoint(*view, {0.035f, 0.06f, 0.9f}, {0, 12, 0});
}

void BuildCrossbowModel(GameObject* root) {
    const Color tan(0.78f, 0.6f, 0.36f), gold(0.95f, 0.78f, 0.2f), string(0.95f, 0.95f, 0.9f);
    GameObject* body = Shape("Tiller", root, Primitive::Box, {0, 0.03f, 0.16f}, {0.07f, 0.08f, 0.5f}, tan);
    for (int side : {-1, 1})
        Shape(side < 0 ? "LimbLeft" : "LimbRight", root, Primitive::Box, {side * 0.17f, 0.04f, 0.34f},
              {0.34f, 0.03f, 0.04f}, gold, {0, side * 25.f, 0});
    Shape("String", root, Primitive::Box, {0, 0.04f, 0.2f}, {0.58f, 0.008f, 0.008f}, string);
    game::GunView* view = BeginModel(root, body, {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.09f, 0.42f});
    // The loaded arrow lies on the rail, its tip at the muzzle: a gold shaft, head and fletching with a
    // long white streak; where it sticks, a red spark marks the hit to come.
    game::BulletView* arrow =
        MakeProjectile("Arrow", "CrossbowArrow", view->shootPoint->gameObject(), {0, 0, 0}, 0.08f);
    arrow->isThisCrossBowBullet = true;
    GameObject* shaft =
        MergedShape("ArrowBody", arrow->gameObject(),
                    {{Primitive::Cylinder, {0, 0, -0.21f}, {0.025f, 0.42f, 0.025f}, {90, 0, 0}},
                     {Primitive::Cone, {0, 0, 0.045f}, {0.06f, 0.09f, 0.06f}, {90, 0, 0}},
                     {Primitive::Box, {0, 0, -0.38f}, {0.09f, 0.006f, 0.08f}},
                     {Primitive::Box, {0, 0, -0.38f}, {0.006f, 0.09f, 0.08f}}},
                    gold);
    Dress(*arrow, shaft, Streak(arrow->gameObject(), -0.46f, 0.6f, 0.035f, Color(1, 1, 1, 0.55f)));
    GameObject* spark = Node("ArrowHit", arrow->gameObject(), {0, 0, 0});
    Shape("Spark", spark, Primitive::Sphere, {0, 0, 0}, {0.22f, 0.22f, 0.22f}, Color(1, 0.1f, 0.05f, 0.6f),
          {0, 0, 0}, ShaderKind::Transparent);
    robot::AddLoop("Sparks", spark, {0, 0, 0}, {Color(1, 0.3f, 0.1f), 0, 1.2f, 0.25f, 0.07f}, 40);
    spark->SetActive(false);
    arrow->m_CrossBowArrowParticle = spark;
    view->buttletObj = arrow->gameObject();
    AddFlash(*view, Color(0.95f, 0.9f, 0.6f));
    AddBoostPoint(*view, {0, 0.09f, 0.6f});
}

void BuildHookModel(GameObject* root) {
    const Color yellow(1.f, 0.82f, 0.05f), black(0.08f, 0.08f, 0.08f), steel(0.6f, 0.62f, 0.66f);
    Shape("Winch", root, Primitive::Cylinder, {0, 0.02f, 0.1f}, {0.16f, 0.1f, 0.16f}, yellow, {0, 0, 90});
    Shape("Stripe", root, Primitive::Box, {0, 0.02f, 0.1f}, {0.21f, 0.04f, 0.17f}, black);
    Shape("Spout", root, Primitive::Box, {0, 0.02f, 0.24f}, {0.08f, 0.08f, 0.14f}, black);
    game::GunView* view = BeginModel(root, DropCore(root, {0, 0.02f, 0.1f}, {0.15f, 0.09f, 0.1f}), {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.02f, 0.32f});
    GameObject* muzzle = view->shootPoint->gameObject();
    view->buttletObj = ReachArm(muzzle, steel, 0.035f);
    GameObject* head = Node("HookHead", muzzle, {0, 0, 0});
    Shape("Shank", head, Primitive::Box, {0, 0, 0.08f}, {0.04f, 0.04f, 0.16f}, steel);
    Shape("Bend", head, Primitive::Box, {0, -0.06f, 0.16f}, {0.04f, 0.14f, 0.04f}, steel);
    Shape("Barb", head, Primitive::Cone, {0, -0.1f, 0.11f}, {0.06f, 0.1f, 0.06f}, yellow, {-90, 0, 0});
    view->hookObj = head;
    view->playerAnimator = robot::ReachAnimatorController();
    AddFlash(*view, Color(1, 0.9f, 0.3f));
    AddBoostPoint(*view, {0, 0.02f, 0.5f});
}

void BuildClawsModel(GameObject* root) {
    const Color purple(0.45f, 0.15f, 0.65f), chrome(0.85f, 0.87f, 0.92f);
    Shape("Gauntlet", root, Primitive::Box, {0, 0.0f, 0.06f}, {0.17f, 0.15f, 0.22f}, purple);
    Shape("Knuckles", root, Primitive::Box, {0, 0.0f, 0.19f}, {0.19f, 0.07f, 0.05f}, chrome);
    game::GunView* view = BeginModel(root, DropCore(root, {0, 0, 0.06f}, {0.15f, 0.13f, 0.2f}), {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0, 0.22f});
    GameObject* muzzle = view->shootPoint->gameObject();
    view->buttletObj = ReachArm(muzzle, chrome, 0.05f);
    GameObject* head = Node("ClawHead", muzzle, {0, 0, 0});
    for (int i = -1; i <= 1; ++i)
        Shape("Claw" + std::to_string(i + 1), head, Primitive::Cone, {0, i * 0.055f, 0.13f},
              {0.035f, 0.26f, 0.05f}, chrome, {90 - i * 18.f, 0, 0});
    view->hookObj = head;
    view->playerAnimator = robot::ReachAnimatorController();
    AddFlash(*view, Color(0.8f, 0.5f, 1));
}

void BuildBoomerangModel(GameObject* root) {
    const Color magenta(0.95f, 0.15f, 0.6f), silver(0.75f, 0.77f, 0.8f), white(1, 1, 1);
    Shape("Cuff", root, Primitive::Cylinder, {0, 0, 0.05f}, {0.15f, 0.1f, 0.15f}, silver, {90, 0, 0});
    game::GunView* view = BeginModel(root, DropCore(root, {0, 0, 0.05f}, {0.09f, 0.09f, 0.08f}), {1, 1, 1});
    // Nothing aims the boomerang's arm in flight: the muzzle is turned so that, in the throwing pose of a
    // robot facing its target, the arm runs from the left hand in toward the target's aim point.
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0, 0.16f}, {11, 33, 0});
    GameObject* muzzle = view->shootPoint->gameObject();
    view->buttletObj = ReachArm(muzzle, silver, 0.03f);
    GameObject* head = Node("BoomerangHead", muzzle, {0, 0, 0});
    // The blade spins about the arm's axis while it flies.
    GameObject* blade = Node("Blade", head, {0, 0, 0.1f});
    for (int side : {-1, 1})
        Shape(side < 0 ? "WingLeft" : "WingRight", blade, Primitive::Box, {side * 0.12f, 0.07f, 0},
              {0.3f, 0.07f, 0.025f}, magenta, {0, 0, side * -30.f});
    Shape("Hub", blade, Primitive::Sphere, {0, 0, 0}, {0.07f, 0.07f, 0.07f}, white);
    auto* spin = blade->AddComponent<game::ZRotation>();
    spin->rotationSpeed = 1080;
    spin->isSelf = true;
    spin->SetEnabled(false);
    view->boomerangRotation = spin;
    view->hookObj = head;
    view->playerAnimator = robot::ReachAnimatorController();
    AddFlash(*view, Color(1, 0.4f, 0.8f));
}

void BuildMissilePodModel(GameObject* root) {
    const Color olive(0.33f, 0.4f, 0.2f), dark(0.12f, 0.14f, 0.1f), warhead(0.9f, 0.15f, 0.1f);
    GameObject* body = Shape("Pod", root, Primitive::Box, {0, 0.1f, 0.05f}, {0.32f, 0.26f, 0.34f}, olive);
    Shape("Mount", root, Primitive::Box, {0, -0.04f, 0.0f}, {0.1f, 0.08f, 0.1f}, dark);
    game::GunView* view = BeginModel(root, body, {1, 1, 1});
    int n = 0;
    for (float y : {0.16f, 0.04f})
        for (float x : {-0.08f, 0.08f}) {
            Shape("Tube" + std::to_string(n), root, Primitive::Cylinder, {x, y, 0.23f}, {0.1f, 0.02f, 0.1f},
                  dark, {90, 0, 0});
            Shape("Warhead" + std::to_string(n), root, Primitive::Sphere, {x, y, 0.23f},
                  {0.07f, 0.07f, 0.04f}, warhead);
            view->multiShootPoint.push_back(Muzzle("ShootPoint" + std::to_string(n), root, {x, y, 0.26f}));
            ++n;
        }
    view->shootPoint = view->multiShootPoint[0];
    // The missile resting on the pod: white body, red nose and fins, an orange flame and a grey smoke trail.
    game::BulletView* missile = MakeProjectile("Missile", "Missile", root, {0, 0.3f, 0.05f}, 0.1f);
    missile->isThisMissile = true;
    GameObject* hull = MergedShape("MissileBody", missile->gameObject(),
                                   {{Primitive::Cylinder, {0, 0, 0}, {0.07f, 0.28f, 0.07f}, {90, 0, 0}},
                                    {Primitive::Cone, {0, 0, 0.18f}, {0.07f, 0.08f, 0.07f}, {90, 0, 0}}},
                                   Color(0.95f, 0.95f, 0.92f));
    Shape("Fins", hull, Primitive::Box, {0, 0, -0.12f}, {0.16f, 0.16f, 0.03f}, warhead);
    GameObject* trail = Node("Trail", missile->gameObject(), {0, 0, -0.16f});
    Shape("Flame", trail, Primitive::Cone, {0, 0, -0.06f}, {0.07f, 0.12f, 0.07f}, Color(1, 0.6f, 0.1f),
          {-90, 0, 0}, ShaderKind::Unlit);
    robot::AddLoop("Smoke", trail, {0, 0, -0.1f}, {Color(0.75f, 0.75f, 0.75f, 0.6f), 0, 0.3f, 0.5f, 0.12f},
                   30);
    Dress(*missile, hull, trail);
    view->buttletObj = missile->gameObject();
    GameObject* boost = Node("BoostRack", root, {0, 0.26f, -0.1f});
    Shape("BoostCell", boost, Primitive::Box, {0, 0, 0}, {0.2f, 0.05f, 0.08f}, warhead, {0, 0, 0},
          ShaderKind::Unlit);
    view->boostBulletObj = boost;
    AddFlash(*view, Color(1, 0.55f, 0.15f));
}

namespace {

// Four spray muzzles around the barrel's mouth and the low and high landing points ahead of the robot.
void AddLauncherPoints(game::GunView& view, GameObject* root, float mouthZ, float radius) {
    // Each spray point leans outward a little, so that the four slugs fan out.
    const Vector3 spray[] = {
        {-radius, 0, mouthZ}, {radius, 0, mouthZ}, {0, radius, mouthZ}, {0, -radius, mouthZ}};
    const Vector3 lean[] = {{0, -7, 0}, {0, 7, 0}, {-5, 0, 0}, {5, 0, 0}};
    for (int i = 0; i < 4; ++i)
        view.multiShootPoint.push_back(Muzzle("SprayPoint" + std::to_string(i), root, spray[i], lean[i]));
    view.multiShootPoint.push_back(Muzzle("LowLanding", root, {0, -1.0f, 4.f}));
    view.multiShootPoint.push_back(Muzzle("HighLanding", root, {0, -1.0f, 8.f}));
}

// What tells one launcher's shots from the other's.
struct LauncherLook {
    const char* sprayTag;
    const char* grenadeTag;
    Color spray;   // the spray slugs and their streaks
    Color shell;   // the grenade's body
    Color accent;  // the grenade's band or fin
    bool sharkShell;
};

// The spray bullet, the grenade with its blast and the aim marker every launcher carries.
void AddLauncherShots(game::GunView& view, const LauncherLook& look) {
    GameObject* muzzle = view.shootPoint->gameObject();
    game::BulletView* spray = MakeProjectile("SprayBullet", look.sprayTag, muzzle, {0, 0, 0}, 0.07f);
    GameObject* slug = Shape("Slug", spray->gameObject(), Primitive::Sphere, {0, 0, 0}, {0.08f, 0.08f, 0.12f},
                             look.spray, {0, 0, 0}, ShaderKind::Unlit);
    Color streak = look.spray;
    streak.a = 0.4f;
    Dress(*spray, slug, Streak(spray->gameObject(), -0.06f, 0.25f, 0.05f, streak));
    view.buttletObj = spray->gameObject();

    game::BulletView* grenade = MakeProjectile("Grenade", look.grenadeTag, muzzle, {0, 0, -0.06f}, 0.14f);
    GameObject* shell =
        look.sharkShell
            ? MergedShape("Shell", grenade->gameObject(),
                          {{Primitive::Sphere, {0, 0, 0}, {0.16f, 0.16f, 0.3f}},
                           {Primitive::Cone, {0, 0.1f, -0.02f}, {0.03f, 0.12f, 0.1f}, {-20, 0, 0}},
                           {Primitive::Box, {0, 0, -0.17f}, {0.02f, 0.14f, 0.06f}}},
                          look.shell)
            : MergedShape("Shell", grenade->gameObject(),
                          {{Primitive::Sphere, {0, 0, 0}, {0.17f, 0.17f, 0.21f}},
                           {Primitive::Cylinder, {0, 0, 0.1f}, {0.07f, 0.03f, 0.07f}, {90, 0, 0}}},
                          look.shell);
    Shape("Band", shell, Primitive::Cylinder, {0, 0, 0}, {0.18f, 0.02f, 0.18f}, look.accent, {90, 0, 0},
          ShaderKind::Unlit);
    GameObject* trail = Node("Trail", grenade->gameObject(), {0, 0, 0});
    robot::AddLoop("Sparks", trail, {0, 0, 0}, {look.accent, 0, 0.2f, 0.3f, 0.06f}, 30);
    Dress(*grenade, shell, trail);
    robot::BurstLook blast;
    blast.colour = Color(1, 0.55f, 0.1f);
    blast.count = 40;
    blast.speed = 4;
    blast.lifetime = 0.45f;
    blast.size = 0.35f;
    grenade->blastParticle = robot::AddBurst("Blast", grenade->gameObject(), {0, 0, 0}, blast);
    view.seconderyBulletObj = grenade->gameObject();

    // The aim marker sits round the robot's feet once the weapon is taken.
    GameObject* marker = Node("AimMarker", view.gameObject(), {0, 0, 0});
    Color ring = look.accent;
    ring.a = 0.35f;
    Shape("Ring", marker, Primitive::Cylinder, {0, 0.02f, 0}, {1.2f, 0.01f, 1.2f}, ring, {0, 0, 0},
          ShaderKind::Transparent);
    marker->SetActive(false);
    view.seconderyShootTarget = marker;
    robot::BurstLook flash;
    flash.colour = Color(1, 0.6f, 0.2f);
    flash.count = 16;
    flash.speed = 2;
    flash.lifetime = 0.25f;
    flash.size = 0.2f;
    view.seconderyBulletMuzzeleFlash = robot::AddBurst("GrenadeFlash", muzzle, {0, 0, 0}, flash);
}

}  // namespace

void BuildGranadeLauncherModel(GameObject* root) {
    const Color orange(1.f, 0.5f, 0.05f), dark(0.15f, 0.15f, 0.15f), khaki(0.55f, 0.5f, 0.3f);
    GameObject* body =
        Shape("Drum", root, Primitive::Cylinder, {0, 0.04f, 0.1f}, {0.22f, 0.1f, 0.22f}, orange, {90, 0, 0});
    Shape("Grip", root, Primitive::Box, {0, -0.07f, 0.0f}, {0.07f, 0.14f, 0.08f}, dark, {-15, 0, 0});
    Shape("Barrel", root, Primitive::Cylinder, {0, 0.04f, 0.32f}, {0.15f, 0.16f, 0.15f}, dark, {90, 0, 0});
    Shape("Sight", root, Primitive::Box, {0, 0.17f, 0.2f}, {0.03f, 0.06f, 0.1f}, khaki);
    game::GunView* view = BeginModel(root, body, {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.04f, 0.49f});
    AddLauncherPoints(*view, root, 0.49f, 0.05f);
    AddLauncherShots(*view, {"GrenadeSpray", "Grenade", Color(0.7f, 1.f, 0.3f), Color(0.3f, 0.42f, 0.18f),
                             Color(1.f, 0.55f, 0.05f), false});
    AddFlash(*view, Color(1, 0.6f, 0.2f));
}

void BuildSharkLauncherModel(GameObject* root) {
    const Color shark(0.45f, 0.55f, 0.68f), belly(0.92f, 0.93f, 0.95f), mouth(0.8f, 0.1f, 0.15f);
    GameObject* body =
        Shape("Tube", root, Primitive::Cylinder, {0, 0.06f, 0.18f}, {0.2f, 0.26f, 0.2f}, shark, {90, 0, 0});
    Shape("Belly", root, Primitive::Box, {0, -0.02f, 0.18f}, {0.14f, 0.06f, 0.44f}, belly);
    Shape("Fin", root, Primitive::Cone, {0, 0.22f, 0.12f}, {0.04f, 0.16f, 0.14f}, shark, {-20, 0, 0});
    Shape("TailFin", root, Primitive::Box, {0, 0.12f, -0.1f}, {0.03f, 0.16f, 0.08f}, shark, {30, 0, 0});
    Shape("Mouth", root, Primitive::Cylinder, {0, 0.06f, 0.44f}, {0.21f, 0.02f, 0.21f}, mouth, {90, 0, 0});
    for (int side : {-1, 1})
        Shape(side < 0 ? "EyeLeft" : "EyeRight", root, Primitive::Sphere, {side * 0.09f, 0.12f, 0.36f},
              {0.035f, 0.035f, 0.035f}, Color(0.05f, 0.05f, 0.05f));
    game::GunView* view = BeginModel(root, body, {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.06f, 0.47f});
    AddLauncherPoints(*view, root, 0.47f, 0.06f);
    AddLauncherShots(*view, {"SharkSpray", "SharkShell", Color(0.35f, 0.8f, 1.f), Color(0.5f, 0.6f, 0.72f),
                             Color(0.9f, 0.15f, 0.2f), true});
    AddFlash(*view, Color(0.6f, 0.85f, 1));
}

}  // namespace content::weapons
