#include "content/assembly/assembly_screen.h"

#include <algorithm>
#include <string>

#include "content/assembly/part_models.h"
#include "content/pages/ui_sprites.h"
#include "content/pages/ui_style.h"
#include "content/robot/robot_shapes.h"
#include "content/robot/robot_template.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/common_view.h"
#include "game/combat/parts_view.h"
#include "game/control/robot_assemble_controller.h"
#include "game/foundation/billboard.h"

namespace content::assembly {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using game::GunModule;
using game::Part;
using robot::Node;
using robot::Primitive;
using robot::Shape;

namespace {

// The stage stands outside every arena, so nothing of a level is in the way.
const Vector3 kStage{0, 0, -40};
const Vector3 kCameraOffset{0, 2.2f, -10};
// The parts stand 10 ahead of the camera, low on the screen; the robot floats on a plate behind them, and
// the line a part is dragged past to choose it (y 3.2) lies a little above the robot's head.
const Vector3 kRobotOffset{0, 1.3f, 2};
constexpr float kColumnX[3] = {-1.05f, 0, 1.05f};
constexpr float kTopRowY = 0.95f;
constexpr float kBottomRowY = -0.2f;
constexpr float kWeaponRowY = 0.4f;      // a single row of weapons
constexpr float kWeaponRowStep = 0.72f;  // between rows, clear of the stats label under a slot
constexpr float kSlotStep = 1.05f;
constexpr int kSuitSets = 6;
// Weapon kinds whose weapons are built, in the order of their slots.
constexpr GunModule kWeaponSlots[] = {
    GunModule::laserGun, GunModule::shotGun,      GunModule::crossbow,        GunModule::missile,
    GunModule::sifiGun,  GunModule::poisonStrike, GunModule::granadeLauncher, GunModule::sharkLauncher,
    GunModule::hook,     GunModule::claws,        GunModule::boomerang};

// Where weapon slot i of count stands: rows of three (four past nine weapons), centred, top row first.
Vector3 WeaponSlotPosition(int i, int count) {
    const int columns = count <= 3 ? count : count <= 9 ? 3 : 4;
    const int rows = (count + columns - 1) / columns;
    const int row = i / columns, column = i % columns;
    const int inRow = std::min(columns, count - row * columns);
    const float step = columns == 4 ? kSlotStep * 0.8f : kSlotStep;
    const float x = (column - (inRow - 1) / 2.f) * step;
    const float y = kWeaponRowY + ((rows - 1) / 2.f - row) * kWeaponRowStep;
    return {x, y, 0};
}

void CheckId(const CatalogueTable& catalogue, const std::string& id) {
    const bool known = std::any_of(catalogue.products.begin(), catalogue.products.end(),
                                   [&](const game::NonConsumableProduct& p) { return p.id == id; });
    if (!known) engine::Debug::LogErrorf("Assembly screen: part '{}' is not in the catalogue", id);
}

// A padlock in front of the slot, shown for a part not owned.
GameObject* BuildLock(GameObject* slot) {
    GameObject* lock = Node("Lock", slot, {0, 0, 0});
    const Color body(0.55f, 0.56f, 0.6f), shackle(0.75f, 0.76f, 0.8f);
    Shape("Body", lock, Primitive::Box, {0, -0.06f, 0}, {0.34f, 0.26f, 0.12f}, body);
    Shape("Keyhole", lock, Primitive::Cylinder, {0, -0.05f, -0.065f}, {0.06f, 0.01f, 0.06f},
          Color(0.1f, 0.1f, 0.12f), {90, 0, 0});
    Shape("ShackleLeft", lock, Primitive::Box, {-0.11f, 0.13f, 0}, {0.05f, 0.16f, 0.05f}, shackle);
    Shape("ShackleRight", lock, Primitive::Box, {0.11f, 0.13f, 0}, {0.05f, 0.16f, 0.05f}, shackle);
    Shape("ShackleTop", lock, Primitive::Box, {0, 0.22f, 0}, {0.27f, 0.05f, 0.05f}, shackle);
    lock->SetActive(false);
    return lock;
}

// A soft disc behind the shown part.
GameObject* BuildGlow(GameObject* slot) {
    GameObject* glow = Node("Glow", slot, {0, 0, 0.4f});
    Shape("Disc", glow, Primitive::Cylinder, {0, 0, 0}, {0.85f, 0.004f, 0.85f},
          Color(1.f, 0.85f, 0.35f, 0.3f), {90, 0, 0}, engine::ShaderKind::Transparent);
    glow->SetActive(false);
    return glow;
}

// The stats label under a slot, on a small canvas standing in the world. Its holder faces the camera with
// world down as up, so the canvas is turned over inside it to read the right way up.
engine::Text* BuildStatLabel(GameObject* slot) {
    GameObject* facing = Node("StatFacing", slot, {0, -0.54f, 0});  // under the part standing in the slot
    facing->AddComponent<game::Billboard>();
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("StatCanvas", engine::RenderMode::WorldSpace);
    auto* rect = static_cast<engine::RectTransform*>(canvas->transform());
    rect->SetParent(facing->transform(), false);
    rect->SetLocalPosition({0, 0, 0});
    rect->SetLocalEulerAngles({180, 0, 0});
    rect->SetLocalScale({0.005f, 0.005f, 0.005f});
    rect->SetSizeDelta({210, 90});
    engine::Text* text = engine::UIFactory::CreateText("Stats", canvas->transform());
    Stretch(text->gameObject());
    text->fontSize = 34;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = Color(1, 1, 1, 1);
    text->raycastTarget = false;
    return text;
}

game::PartsView* BuildSlot(GameObject* panel, const std::string& name, const Vector3& at) {
    GameObject* slot = Node(name, panel, at);
    auto* view = slot->AddComponent<game::PartsView>();
    view->particleHolder = BuildGlow(slot);
    view->lockObj = BuildLock(slot);
    view->statText = BuildStatLabel(slot);
    return view;
}

void BuildSuitPanel(game::RobotAssembleController& assembler, GameObject* stage,
                    const CatalogueTable& catalogue) {
    GameObject* panel = Node("PartisHolder", stage, {0, 0, 0});
    for (int set = 0; set < kSuitSets; ++set) {
        const Vector3 at{kColumnX[set % 3], set < 3 ? kTopRowY : kBottomRowY, 0};
        game::PartsView* view = BuildSlot(panel, "SuitSet" + std::to_string(set), at);
        view->suitSet = set;
        for (int slot = 0; slot < 4; ++slot) {
            Part* part = BuildSuitPart(view->gameObject(), set, static_cast<Part::PartType>(slot), {0, 0, 0});
            CheckId(catalogue, part->partID);
            part->gameObject()->SetActive(false);  // the slot shows one at a time
            view->suitePartsList.push_back(part);
        }
        assembler.partsViewList.push_back(view);
    }
    assembler.partisHolder = panel;
}

void BuildWeaponPanel(game::RobotAssembleController& assembler, GameObject* stage,
                      const CatalogueTable& catalogue) {
    GameObject* panel = Node("WeaponHolder", stage, {0, 0, 0});
    const int count = static_cast<int>(std::size(kWeaponSlots));
    for (int i = 0; i < count; ++i) {
        game::PartsView* view = BuildSlot(panel, "Weapon" + std::to_string(i), WeaponSlotPosition(i, count));
        Part* part = BuildWeaponPart(view->gameObject(), kWeaponSlots[i], {0, 0, 0});
        CheckId(catalogue, part->partID);
        view->suitePartsList.push_back(part);
    }
    panel->SetActive(false);
    assembler.weaponHolder = panel;
}

void BuildRobot(game::RobotAssembleController& assembler, GameObject* stage) {
    const Vector3 at = kStage + kRobotOffset;
    Shape("RobotStand", stage, Primitive::Cylinder, {kRobotOffset.x, kRobotOffset.y - 0.05f, kRobotOffset.z},
          {1.6f, 0.1f, 1.6f}, Color(0.22f, 0.24f, 0.3f));
    GameObject* robot =
        engine::Instantiate(engine::Templates::Get(robot::kRobotTemplate), stage->transform());
    robot->name = "AssemblyRobot";
    robot->transform()->SetPosition(at);
    robot->transform()->SetEulerAngles({0, 180, 0});  // faces the camera
    auto* hub = robot->GetComponent<game::CommonView>();
    hub->isThisAssemblyRobot = true;
    hub->SetThisAsMainPlayer();
    assembler.robotCView = hub;
}

// A gift's model for the box at the end of a boss duel: hidden, and never picked up or dragged.
engine::Ref<GameObject> GiftModel(Part* part) {
    if (auto* collider = part->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    part->gameObject()->SetActive(false);
    return part->gameObject();
}

// Six gift weapons first (the weapons after the starter), then every body part but the starters.
void FillGiftList(game::RobotAssembleController& assembler) {
    GameObject* models = GameObject::Create("GiftPartModels");
    for (int kind = 1; kind <= 6; ++kind)
        assembler.giftBoxPartList.push_back(
            {WeaponPartId(static_cast<GunModule>(kind)), PartPicture(Part::PartType::weapon),
             GiftModel(BuildWeaponPart(models, static_cast<GunModule>(kind), {0, 0, 0}))});
    for (int slot = 0; slot < 4; ++slot)
        for (int set = 1; set < kSuitSets; ++set)
            assembler.giftBoxPartList.push_back(
                {SuitPartId(set, static_cast<Part::PartType>(slot)),
                 PartPicture(static_cast<Part::PartType>(slot)),
                 GiftModel(BuildSuitPart(models, set, static_cast<Part::PartType>(slot), {0, 0, 0}))});
}

}  // namespace

Vector3 AssemblyCameraPosition() {
    return kStage + kCameraOffset;
}

void BuildAssemblyScreen(game::RobotAssembleController& assembler, const CatalogueTable& catalogue) {
    // Built switched off, so that the robot is marked as the assembly robot before its enable step.
    GameObject* stage = GameObject::Create("AssemblyStage");
    stage->SetActive(false);
    stage->transform()->SetPosition(kStage);
    BuildRobot(assembler, stage);
    BuildSuitPanel(assembler, stage, catalogue);
    BuildWeaponPanel(assembler, stage, catalogue);
    FillGiftList(assembler);
    stage->SetActive(true);
}

}  // namespace content::assembly
