#include "content/opponent_templates.h"

#include "content/pages/ui_sprites.h"
#include "content/procedural/shapes.h"
#include "content/robot/robot_effects.h"
#include "content/robot/robot_template.h"
#include "engine/physics/sphere_collider.h"
#include "game/combat/boost_handler.h"
#include "game/foundation/x_rotation.h"
#include "game/foundation/y_rotation.h"
#include "game/screens/target_indicator.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// One pickup per boost kind that grants something: shield and speed.
struct PickupLook {
    const char* name;
    game::BoostType kind;
    Color color;
};
constexpr PickupLook kPickups[] = {
    {"BoostPickup_Shield", game::BoostType::shield, Color(0.3f, 0.65f, 1.f)},
    {"BoostPickup_Speed", game::BoostType::speed, Color(1.f, 0.85f, 0.2f)},
};

// A low plinth with a coloured core standing on it in a glow; a robot walking over it takes the boost.
void BuildBoostPickup(GameObject* root, const PickupLook& look) {
    const Color& color = look.color;
    GameObject* plinth = GameObject::Create("Plinth", root->transform());
    plinth->transform()->SetLocalPosition({0, 0.06f, 0});
    plinth->transform()->SetLocalScale({0.9f, 0.12f, 0.9f});
    AddShape(plinth, UnitCylinder(), Color(0.2f, 0.22f, 0.26f));
    GameObject* core = GameObject::Create("Core", root->transform());
    core->transform()->SetLocalPosition({0, 0.55f, 0});
    core->transform()->SetLocalScale({0.45f, 0.7f, 0.45f});
    core->transform()->SetLocalEulerAngles({0, 45, 0});
    AddShape(core, UnitBox(), color);
    core->AddComponent<game::YRotation>()->rotationSpeed = 90;
    // A thin ring about the core that flips over and over, so a pickup catches the eye from afar.
    GameObject* orbit = GameObject::Create("Orbit", root->transform());
    orbit->transform()->SetLocalPosition({0, 0.55f, 0});
    GameObject* ring = GameObject::Create("Ring", orbit->transform());
    ring->transform()->SetLocalScale({1.1f, 0.02f, 1.1f});
    AddShape(ring, UnitCylinder(), color);
    orbit->AddComponent<game::XRotation>()->rotationSpeed = 120;

    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.6f;
    trigger->center = {0, 0.5f, 0};
    auto* pickup = root->AddComponent<game::BoostHandler>();
    pickup->thisBoostType = look.kind;
    pickup->boostParticle = robot::AddLoop("Glow", root, {0, 0.3f, 0},
                                           {Color(color.r, color.g, color.b, 0.8f), 0, 0.6f, 0.9f, 0.2f}, 14);
}

// The off-screen marker: an arrow at the screen edge, a ring when on screen (only shown far off).
void AddTargetIndicator(GameObject* root) {
    auto* marker = root->AddComponent<game::TargetIndicator>();
    marker->m_targetIconOnScreen = RingSprite();
    marker->m_targetIconOffScreen = MarkerArrowIcon();
    marker->m_targetIconScale = {0.6f, 0.6f, 1};
    marker->m_edgeBuffer = 40;
    marker->offset = {0, 1.2f, 0};  // the chest, not the feet
}

void BuildOpponent(GameObject* root) {
    robot::BuildRobotTemplate(root);
    AddTargetIndicator(root);
}

}  // namespace

void DefineOpponentTemplates() {
    // The sets share the fighting robot's make-up; which one spawns follows the stored generation set.
    for (const char* name : kOpponentTemplates) engine::Templates::Define(name, BuildOpponent);
    for (const PickupLook& look : kPickups)
        engine::Templates::Define(look.name, [look](GameObject* root) { BuildBoostPickup(root, look); });
}

std::vector<engine::Ref<GameObject>> BoostPickupTemplates() {
    std::vector<engine::Ref<GameObject>> list;
    for (const PickupLook& look : kPickups) list.push_back(engine::Templates::Get(look.name));
    return list;
}

}  // namespace content
