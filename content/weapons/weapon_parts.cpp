/*
 * Assembles the parts of a weapon model under its root object. BeginModel creates the GunView, and
 * AddFlash and AddBoostPoint later write into that same view, so it has to come first. AddFlash
 * also reads the view's shootPoint, so a muzzle must be stored there beforehand if the flash is to
 * sit on it. Projectiles and reach arms are left inactive, ready for other code to switch on.
 */
#include "content/weapons/weapon_parts.h"

#include "content/robot/robot_effects.h"
#include "content/robot/robot_shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render_state/mesh_renderer.h"

namespace content::weapons {

using engine::GameObject;
using engine::Vector3;
using robot::Primitive;

game::GunView* BeginModel(GameObject* root, GameObject* casing, const Vector3& size) {
    auto* view = root->AddComponent<game::GunView>();
    auto* collider = casing->AddComponent<engine::BoxCollider>();
    collider->size = size;
    collider->isTrigger = true;  // solid only once a dead robot drops the model
    view->gunCollider = collider;
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    body->mass = 0.5f;
    view->gunRb = body;
    return view;
}

engine::Transform* Muzzle(const std::string& name, GameObject* parent, const Vector3& position,
                          const Vector3& euler) {
    return robot::Node(name, parent, position, euler)->transform();
}

void AddFlash(game::GunView& view, const engine::Color& colour) {
    robot::BurstLook look;
    look.colour = colour;
    look.count = 12;
    look.speed = 1.5f;
    look.lifetime = 0.18f;
    look.size = 0.16f;
    look.shape = engine::ParticleSystemShapeType::Cone;
    // Without a shoot point the flash hangs on the view's own object instead.
    GameObject* at = view.shootPoint ? view.shootPoint->gameObject() : view.gameObject();
    view.flashParticle = robot::AddBurst("MuzzleFlash", at, {0, 0, 0}, look);
}

void AddBoostPoint(game::GunView& view, const Vector3& position, const Vector3& euler) {
    // The list size before the push gives the number, so the first point is BoostShootPoint0 and
    // the second BoostShootPoint1.
    const std::string name = "BoostShootPoint" + std::to_string(view.boostShootPointList.size());
    view.boostShootPointList.push_back(robot::Node(name, view.gameObject(), position, euler)->transform());
}

game::BulletView* MakeProjectile(const std::string& name, const char* tag, GameObject* parent,
                                 const Vector3& position, float radius) {
    GameObject* obj = robot::Node(name, parent, position);
    obj->tag = tag;
    auto* view = obj->AddComponent<game::BulletView>();
    auto* collider = obj->AddComponent<engine::SphereCollider>();
    collider->radius = radius;
    collider->isTrigger = true;
    auto* body = obj->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    body->mass = 0.1f;
    view->bulletRb = body;
    obj->SetActive(false);
    return view;
}

GameObject* MergedShape(const std::string& name, GameObject* parent, std::initializer_list<Piece> pieces,
                        const engine::Color& colour, engine::ShaderKind kind) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    for (const Piece& piece : pieces) {
        const engine::Mesh& unit = *robot::PrimitiveMesh(piece.primitive);
        const engine::Quaternion rotation =
            engine::Quaternion::Euler(piece.euler.x, piece.euler.y, piece.euler.z);
        // A primitive's indices count from its own first vertex, so they are shifted by the
        // vertices merged so far: after a piece of 24 vertices, index 3 of the next piece becomes
        // 27.
        const auto base = static_cast<uint32_t>(mesh->vertices.size());
        for (size_t i = 0; i < unit.vertices.size(); ++i) {
            const Vector3& v = unit.vertices[i];
            mesh->vertices.push_back(piece.position + rotation * Vector3(v.x * piece.scale.x,
                                                                         v.y * piece.scale.y,
                                                                         v.z * piece.scale.z));
            if (i < unit.normals.size()) {
                const Vector3& n = unit.normals[i];
                // Normals are divided by the scale, so that they stay perpendicular to an unevenly
                // stretched surface; every scale component must therefore be non-zero. With scale
                // (2, 1, 1), the direction (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
                mesh->normals.push_back(
                    (rotation * Vector3(n.x / piece.scale.x, n.y / piece.scale.y, n.z / piece.scale.z))
                        .normalized());
            }
            if (i < unit.uv.size()) mesh->uv.push_back(unit.uv[i]);
        }
        for (uint32_t index : unit.indices) mesh->indices.push_back(base + index);
    }
    // The bounds depend on the vertices, so they are computed after the last piece is in.
    mesh->RecalculateBounds();
    GameObject* shape = robot::Node(name, parent, {0, 0, 0});
    auto* renderer = shape->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(robot::ColourMaterial(colour, kind));
    return shape;
}

GameObject* ReachArm(GameObject* muzzle, const engine::Color& colour, float thickness) {
    GameObject* arm = robot::Node("Arm", muzzle, {0, 0, 0});
    // The box is centred at z 0.5 so that it starts at the muzzle and grows only forward when the
    // node's z is scaled; centred at 0 it would stretch both ways.
    robot::Shape("ArmLink", arm, Primitive::Box, {0, 0, 0.5f}, {thickness, thickness, 1}, colour);
    arm->transform()->SetLocalScale({1, 1, 0.1f});
    arm->SetActive(false);
    return arm;
}

}  // namespace content::weapons
