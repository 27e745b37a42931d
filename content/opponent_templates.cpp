#include "content/opponent_templates.h"

#include "content/procedural/shapes.h"
#include "content/robot/robot_template.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// One pickup per boost kind: shield, speed, gun.
struct PickupLook {
    const char* name;
    Color color;
};
constexpr PickupLook kPickups[] = {
    {"BoostPickup_Shield", Color(0.3f, 0.65f, 1.f)},
    {"BoostPickup_Speed", Color(1.f, 0.85f, 0.2f)},
    {"BoostPickup_Gun", Color(1.f, 0.35f, 0.3f)},
};

// A low plinth with a coloured core standing on it: seen from the fight camera, no behaviour of its own yet.
void BuildBoostPickup(GameObject* root, const Color& color) {
    GameObject* plinth = GameObject::Create("Plinth", root->transform());
    plinth->transform()->SetLocalPosition({0, 0.06f, 0});
    plinth->transform()->SetLocalScale({0.9f, 0.12f, 0.9f});
    AddShape(plinth, UnitCylinder(), Color(0.2f, 0.22f, 0.26f));
    GameObject* core = GameObject::Create("Core", root->transform());
    core->transform()->SetLocalPosition({0, 0.55f, 0});
    core->transform()->SetLocalScale({0.45f, 0.7f, 0.45f});
    core->transform()->SetLocalEulerAngles({0, 45, 0});
    AddShape(core, UnitBox(), color);
}

}  // namespace

void DefineOpponentTemplates() {
    // The sets share the fighting robot's make-up; which one spawns follows the stored generation set.
    for (const char* name : kOpponentTemplates) engine::Templates::Define(name, robot::BuildRobotTemplate);
    for (const PickupLook& look : kPickups)
        engine::Templates::Define(look.name,
                                  [color = look.color](GameObject* root) { BuildBoostPickup(root, color); });
}

std::vector<engine::Ref<GameObject>> BoostPickupTemplates() {
    std::vector<engine::Ref<GameObject>> list;
    for (const PickupLook& look : kPickups) list.push_back(engine::Templates::Get(look.name));
    return list;
}

}  // namespace content
