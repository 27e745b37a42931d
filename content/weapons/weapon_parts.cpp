#include "content/weapons/weapon_parts.h"

#include "content/robot/robot_effects.h"
#include "content/robot/robot_shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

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
    GameObject* at = view.shootPoint ? view.shootPoint->gameObject() : view.gameObject();
    view.flashParticle = robot::AddBurst("MuzzleFlash", at, {0, 0, 0}, look);
}

void AddBoostPoint(game::GunView& view, const Vector3& position) {
    const std::string name = "BoostShootPoint" + std::to_string(view.boostShootPointList.size());
    view.boostShootPointList.push_back(robot::Node(name, view.gameObject(), position)->transform());
}

GameObject* ReachArm(GameObject* muzzle, const engine::Color& colour, float thickness) {
    GameObject* arm = robot::Node("Arm", muzzle, {0, 0, 0});
    robot::Shape("ArmLink", arm, Primitive::Box, {0, 0, 0.5f}, {thickness, thickness, 1}, colour);
    arm->transform()->SetLocalScale({1, 1, 0.1f});
    arm->SetActive(false);
    return arm;
}

}  // namespace content::weapons
