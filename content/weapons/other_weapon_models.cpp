// The models of the shotgun, crossbow, reach weapons, missile pod and launchers. Their projectile objects
// are plain shapes here, tagged for the pool; their flight data comes with their weapon components.
#include "content/robot/robot_animator.h"
#include "content/robot/robot_effects.h"
#include "content/robot/robot_shapes.h"
#include "content/weapons/weapon_models.h"
#include "content/weapons/weapon_parts.h"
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

// A projectile object standing in the model, tagged so that the pool keeps its copies apart.
GameObject* Projectile(const char* name, const char* tag, GameObject* parent, const Vector3& position) {
    // The object is returned active and without a shape. The caller adds the shapes and decides
    // whether it shows in the model.
    GameObject* obj = Node(name, parent, position);
    obj->tag = tag;
    return obj;
}

// The collider of a reach weapon, on a shape of its own inside the casing: the weapon hides this shape's
// renderer when it takes the model, and the casing around it stays in sight.
GameObject* DropCore(GameObject* root, const Vector3& position, const Vector3& size) {
    // Callers pass a size smaller than their casing, so the core is covered from the start: the
    // claws use 0.15 by 0.13 by 0.2 inside a gauntlet of 0.17 by 0.15 by 0.22.
    return Shape("DropCore", root, Primitive::Box, position, size, Color(0.3f, 0.3f, 0.3f));
}

}  // namespace

void BuildShotGunModel(GameObject* root) {
    const Color gunmetal(0.16f, 0.17f, 0.19f), wood(0.5f, 0.28f, 0.12f), brass(0.85f, 0.65f, 0.25f);
    GameObject* body =
        Shape("Receiver", root, Primitive::Box, {0, 0.04f, 0.08f}, {0.13f, 0.12f, 0.24f}, gunmetal);
    Shape("Stock", root, Primitive::Box, {0, 0.0f, -0.14f}, {0.1f, 0.14f, 0.24f}, wood, {10, 0, 0});
    Shape("Pump", root, Primitive::Box, {0, 0.0f, 0.34f}, {0.12f, 0.07f, 0.16f}, wood);
    // One pass per barrel: side -1 gives x -0.035 and the left name, side 1 the mirror image.
    for (int side : {-1, 1})
        Shape(side < 0 ? "BarrelLeft" : "BarrelRight", root, Primitive::Cylinder,
              {side * 0.035f, 0.06f, 0.42f}, {0.06f, 0.3f, 0.06f}, gunmetal, {90, 0, 0});
    Shape("Bead", root, Primitive::Sphere, {0, 0.1f, 0.7f}, {0.025f, 0.025f, 0.025f}, brass);
    game::GunView* view = BeginModel(root, body, {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.06f, 0.74f});
    GameObject* shell = Projectile("Pellet", "ShotGunPellet", view->shootPoint->gameObject(), {0, 0, 0});
    Shape("Slug", shell, Primitive::Sphere, {0, 0, 0}, {0.08f, 0.08f, 0.08f}, brass);
    // The pellet would otherwise be seen hanging in front of the barrels, so it is off in the
    // model.
    shell->SetActive(false);
    view->buttletObj = shell;
    AddFlash(*view, Color(1, 0.75f, 0.3f));
    // One boost point in front of each barrel. The x offsets repeat those of the barrels and have
    // to follow them if they move.
    AddBoostPoint(*view, {-0.035f, 0.06f, 0.9f});
    AddBoostPoint(*view, {0.035f, 0.06f, 0.9f});
}

void BuildCrossbowModel(GameObject* root) {
    const Color tan(0.78f, 0.6f, 0.36f), gold(0.95f, 0.78f, 0.2f), string(0.95f, 0.95f, 0.9f);
    GameObject* body = Shape("Tiller", root, Primitive::Box, {0, 0.03f, 0.16f}, {0.07f, 0.08f, 0.5f}, tan);
    // The yaw changes sign with the side, -25 and 25 degrees, so the limbs are mirror images about
    // the tiller.
    for (int side : {-1, 1})
        Shape(side < 0 ? "LimbLeft" : "LimbRight", root, Primitive::Box, {side * 0.17f, 0.04f, 0.34f},
              {0.34f, 0.03f, 0.04f}, gold, {0, side * 25.f, 0});
    Shape("String", root, Primitive::Box, {0, 0.04f, 0.2f}, {0.58f, 0.008f, 0.008f}, string);
    game::GunView* view = BeginModel(root, body, {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.09f, 0.42f});
    // The loaded arrow lies on the rail, its tip at the muzzle.
    GameObject* arrow = Projectile("Arrow", "CrossbowArrow", view->shootPoint->gameObject(), {0, 0, 0});
    Shape("Shaft", arrow, Primitive::Cylinder, {0, 0, -0.2f}, {0.02f, 0.22f, 0.02f}, tan, {90, 0, 0});
    Shape("Tip", arrow, Primitive::Cone, {0, 0, 0.03f}, {0.05f, 0.07f, 0.05f}, gold, {90, 0, 0});
    Shape("Fletch", arrow, Primitive::Box, {0, 0, -0.38f}, {0.07f, 0.005f, 0.06f}, Color(0.9f, 0.1f, 0.1f));
    view->buttletObj = arrow;
    AddFlash(*view, Color(0.95f, 0.9f, 0.6f));
    AddBoostPoint(*view, {0, 0.09f, 0.6f});
}

// The hook, claws and boomerang share one layout: a casing around a hidden core, a muzzle, and
// under the muzzle an arm and a head. The arm goes into the view's buttletObj and the head into
// hookObj, in place of a loose projectile.
void BuildHookModel(GameObject* root) {
    const Color yellow(1.f, 0.82f, 0.05f), black(0.08f, 0.08f, 0.08f), steel(0.6f, 0.62f, 0.66f);
    Shape("Winch", root, Primitive::Cylinder, {0, 0.02f, 0.1f}, {0.16f, 0.1f, 0.16f}, yellow, {0, 0, 90});
    Shape("Stripe", root, Primitive::Box, {0, 0.02f, 0.1f}, {0.21f, 0.04f, 0.17f}, black);
    Shape("Spout", root, Primitive::Box, {0, 0.02f, 0.24f}, {0.08f, 0.08f, 0.14f}, black);
    // The core, not the winch, is passed as the model's body, because the body's renderer is the
    // one that gets hidden.
    game::GunView* view = BeginModel(root, DropCore(root, {0, 0.02f, 0.1f}, {0.15f, 0.09f, 0.1f}), {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.02f, 0.32f});
    GameObject* muzzle = view->shootPoint->gameObject();
    view->buttletObj = ReachArm(muzzle, steel, 0.035f);
    // The head is put beside the arm under the muzzle, not under the arm, so a scale set on the
    // arm does not distort it.
    GameObject* head = Node("HookHead", muzzle, {0, 0, 0});
    Shape("Shank", head, Primitive::Box, {0, 0, 0.08f}, {0.04f, 0.04f, 0.16f}, steel);
    Shape("Bend", head, Primitive::Box, {0, -0.06f, 0.16f}, {0.04f, 0.14f, 0.04f}, steel);
    // Turned by -90 where other tips use 90, so the barb points back toward the robot. It starts
    // at z 0.11, behind the bend at 0.16.
    Shape("Barb", head, Primitive::Cone, {0, -0.1f, 0.11f}, {0.06f, 0.1f, 0.06f}, yellow, {-90, 0, 0});
    view->hookObj = head;
    // Reach weapons bring their own animator controller along with the model; the shotgun and
    // crossbow set none here.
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
    // i gives the names Claw0 to Claw2, the heights -0.055, 0 and 0.055, and the pitches 108, 90
    // and 72 degrees. 90 points straight ahead, so the lower claw tips down, the upper one up, and
    // the three spread like a fan.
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
    // The wings roll in opposite directions, 30 degrees on the left and -30 on the right. Their
    // inner ends meet above the hub at about y 0.145 and the outer ends drop, which gives the bent
    // shape.
    for (int side : {-1, 1})
        Shape(side < 0 ? "WingLeft" : "WingRight", blade, Primitive::Box, {side * 0.12f, 0.07f, 0},
              {0.3f, 0.07f, 0.025f}, magenta, {0, 0, side * -30.f});
    Shape("Hub", blade, Primitive::Sphere, {0, 0, 0}, {0.07f, 0.07f, 0.07f}, white);
    auto* spin = blade->AddComponent<game::ZRotation>();
    spin->rotationSpeed = 1080;
    spin->isSelf = true;
    // Disabled in the model, so the blade is still while it is held. The view keeps the component,
    // through which the spin can be switched on.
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
    // Counts across both loops to give the parts unique names. The upper row comes first, left
    // then right: 0 is upper left, 1 upper right, 2 lower left and 3 lower right, which is also
    // the order of multiShootPoint.
    int n = 0;
    for (float y : {0.16f, 0.04f})
        for (float x : {-0.08f, 0.08f}) {
            Shape("Tube" + std::to_string(n), root, Primitive::Cylinder, {x, y, 0.23f}, {0.1f, 0.02f, 0.1f},
                  dark, {90, 0, 0});
            // Centred on its tube but flattened to 0.04 along z, so it shows as a shallow dome in
            // the opening.
            Shape("Warhead" + std::to_string(n), root, Primitive::Sphere, {x, y, 0.23f},
                  {0.07f, 0.07f, 0.04f}, warhead);
            view->multiShootPoint.push_back(Muzzle("ShootPoint" + std::to_string(n), root, {x, y, 0.26f}));
            ++n;
        }
    // The upper left muzzle also serves as the single shoot point. This must follow the loops,
    // because the list is empty before them.
    view->shootPoint = view->multiShootPoint[0];
    // Set on the model's root and left active, not hidden in a muzzle. At y 0.3 it rests above the
    // pod, whose top is at 0.23.
    GameObject* missile = Projectile("Missile", "Missile", root, {0, 0.3f, 0.05f});
    Shape("MissileBody", missile, Primitive::Cylinder, {0, 0, 0}, {0.06f, 0.14f, 0.06f},
          Color(0.9f, 0.9f, 0.88f), {90, 0, 0});
    Shape("MissileNose", missile, Primitive::Cone, {0, 0, 0.17f}, {0.06f, 0.06f, 0.06f}, warhead, {90, 0, 0});
    view->buttletObj = missile;
    // A separate node, so the boost cell can be shown or hidden through the view without touching
    // the pod.
    GameObject* boost = Node("BoostRack", root, {0, 0.26f, -0.1f});
    Shape("BoostCell", boost, Primitive::Box, {0, 0, 0}, {0.2f, 0.05f, 0.08f}, warhead, {0, 0, 0},
          ShaderKind::Unlit);
    view->boostBulletObj = boost;
    AddFlash(*view, Color(1, 0.55f, 0.15f));
}

namespace {

// Four spray muzzles around the barrel's mouth and the low and high landing points ahead of the robot.
void AddLauncherPoints(game::GunView& view, GameObject* root, float mouthZ, float radius) {
    // The order fixes the indexes: left, right, top and bottom become entries 0 to 3 of
    // multiShootPoint.
    const Vector3 spray[] = {
        {-radius, 0, mouthZ}, {radius, 0, mouthZ}, {0, radius, mouthZ}, {0, -radius, mouthZ}};
    for (int i = 0; i < 4; ++i)
        view.multiShootPoint.push_back(Muzzle("SprayPoint" + std::to_string(i), root, spray[i]));
    // The landing points follow as entries 4 and 5, both 1 below the model's origin, at 4 and 8
    // ahead. They share the list with the spray muzzles, so a loop over the whole list would
    // include them.
    view.multiShootPoint.push_back(Muzzle("LowLanding", root, {0, -1.0f, 4.f}));
    view.multiShootPoint.push_back(Muzzle("HighLanding", root, {0, -1.0f, 8.f}));
}

// The grenade, the spray bullet and the aim marker every launcher carries.
void AddLauncherShots(game::GunView& view, const char* sprayTag, const char* grenadeTag, const Color& shell) {
    // Reads shootPoint, so the launcher must have set its muzzle before calling this.
    GameObject* muzzle = view.shootPoint->gameObject();
    GameObject* spray = Projectile("SprayBullet", sprayTag, muzzle, {0, 0, 0});
    Shape("Slug", spray, Primitive::Sphere, {0, 0, 0}, {0.06f, 0.06f, 0.06f}, shell);
    spray->SetActive(false);
    view.buttletObj = spray;
    // Both shots hang on the muzzle and start switched off. They have separate tags and separate
    // view fields, so the two kinds of fire do not share pooled copies.
    GameObject* grenade = Projectile("Grenade", grenadeTag, muzzle, {0, 0, -0.06f});
    Shape("Shell", grenade, Primitive::Sphere, {0, 0, 0}, {0.12f, 0.12f, 0.15f}, shell);
    grenade->SetActive(false);
    view.seconderyBulletObj = grenade;
    // The marker hangs on the model's root, not on the muzzle like the shots, and stays hidden
    // until something switches it on.
    GameObject* marker = Node("AimMarker", view.gameObject(), {0, 0, 0});
    Shape("Ring", marker, Primitive::Cylinder, {0, 0, 0}, {0.8f, 0.01f, 0.8f}, Color(1, 0.2f, 0.1f, 0.5f),
          {0, 0, 0}, ShaderKind::Transparent);
    marker->SetActive(false);
    view.seconderyShootTarget = marker;
    // A burst for the grenade alone, kept in its own field apart from the flash that AddFlash
    // gives the model. Settings of the look not named here keep their defaults.
    robot::BurstLook look;
    look.colour = Color(1, 0.6f, 0.2f);
    look.count = 16;
    look.speed = 2;
    look.lifetime = 0.25f;
    look.size = 0.2f;
    view.seconderyBulletMuzzeleFlash = robot::AddBurst("GrenadeFlash", muzzle, {0, 0, 0}, look);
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
    // The mouth's z repeats that of the shoot point, 0.49, so that spray and grenade leave from
    // the same plane. The radius of 0.05 keeps the spray muzzles within the barrel, which is 0.15
    // wide.
    AddLauncherPoints(*view, root, 0.49f, 0.05f);
    AddLauncherShots(*view, "GrenadeSpray", "Grenade", Color(0.35f, 0.42f, 0.2f));
    AddFlash(*view, Color(1, 0.6f, 0.2f));
}

void BuildSharkLauncherModel(GameObject* root) {
    const Color shark(0.45f, 0.55f, 0.68f), belly(0.92f, 0.93f, 0.95f), mouth(0.8f, 0.1f, 0.15f);
    GameObject* body =
        Shape("Tube", root, Primitive::Cylinder, {0, 0.06f, 0.18f}, {0.2f, 0.26f, 0.2f}, shark, {90, 0, 0});
    Shape("Belly", root, Primitive::Box, {0, -0.02f, 0.18f}, {0.14f, 0.06f, 0.44f}, belly);
    Shape("Fin", root, Primitive::Cone, {0, 0.22f, 0.12f}, {0.04f, 0.16f, 0.14f}, shark, {-20, 0, 0});
    // Leans the opposite way from the top fin: 30 degrees about x against -20.
    Shape("TailFin", root, Primitive::Box, {0, 0.12f, -0.1f}, {0.03f, 0.16f, 0.08f}, shark, {30, 0, 0});
    Shape("Mouth", root, Primitive::Cylinder, {0, 0.06f, 0.44f}, {0.21f, 0.02f, 0.21f}, mouth, {90, 0, 0});
    // Places the eyes at x -0.09 and 0.09, at the same height and depth, so the face is
    // symmetrical.
    for (int side : {-1, 1})
        Shape(side < 0 ? "EyeLeft" : "EyeRight", root, Primitive::Sphere, {side * 0.09f, 0.12f, 0.36f},
              {0.035f, 0.035f, 0.035f}, Color(0.05f, 0.05f, 0.05f));
    game::GunView* view = BeginModel(root, body, {1, 1, 1});
    view->shootPoint = Muzzle("ShootPoint", root, {0, 0.06f, 0.47f});
    // As on the grenade launcher, the depth matches the shoot point, here 0.47. The spray ring is
    // slightly wider, to suit the wider tube.
    AddLauncherPoints(*view, root, 0.47f, 0.06f);
    // Tags of its own, so this launcher's shots stay apart from the grenade launcher's although
    // the same helper builds both.
    AddLauncherShots(*view, "SharkSpray", "SharkShell", Color(0.55f, 0.62f, 0.72f));
    AddFlash(*view, Color(0.6f, 0.85f, 1));
}

}  // namespace content::weapons
