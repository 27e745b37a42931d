/*
 * Puts together part objects out of primitive shapes, for suit pieces and for weapons. Both
 * builders take the same path: they derive the item id, let MakePart create the object with its
 * collider, spin and effects, fill in type and stats, and hang a scaled model under it. Stats grow
 * with the set or kind number. The set number is used unchecked as an index, so callers must keep
 * it from 0 to 5.
 */
#include "content/assembly/part_models.h"

#include <fmt/format.h>

#include "content/robot/robot_effects.h"
#include "content/robot/robot_shapes.h"
#include "engine/physics/box_collider.h"
#include "game/foundation/y_rotation.h"

namespace content::assembly {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using game::Part;
using robot::Primitive;
using robot::Shape;

namespace {

// Indexed by the numeric value of the slot, so the order here must follow Part::PartType. There is
// no entry for weapons, whose ids come from WeaponPartId.
const char* const kSlotNames[] = {"torso", "hand", "leg", "helmet"};
constexpr int kSuitSets = 6;
constexpr float kModelScale = 1.25f;  // the pieces are the robot's size; a choice reads better larger

// The look of each suit set, in set order (the robot's suits in miniature).
struct SetLook {
    Color main;
    Color trim;
};
const SetLook kSetLooks[kSuitSets] = {
    {{0.15f, 0.45f, 0.95f}, {0.5f, 0.95f, 1.f}},   {{0.85f, 0.15f, 0.12f}, {0.3f, 0.3f, 0.32f}},
    {{0.38f, 0.12f, 0.55f}, {0.85f, 0.85f, 0.9f}}, {{0.95f, 0.75f, 0.15f}, {0.9f, 0.1f, 0.3f}},
    {{0.25f, 0.8f, 0.2f}, {0.2f, 0.25f, 0.2f}},    {{0.72f, 0.93f, 1.f}, {0.35f, 0.6f, 0.85f}},
};

// Stats by body slot and set: what the part adds to the robot's shown totals.
struct Stats {
    Part::PartStatsType first;
    int firstNum;
    Part::PartStatsType second;
    int secondNum;
};
// Counts sets from 1 so that the first set already adds something. Set 2 has step 3: its torso
// gives 60 health, its hand 15 damage, its leg 6 speed and 15 health, its helmet 30 health and 6
// damage.
Stats SuitStats(int set, Part::PartType slot) {
    const int step = set + 1;
    switch (slot) {
        case Part::PartType::torso:
            return {Part::PartStatsType::health, 20 * step, Part::PartStatsType::none, 0};
        case Part::PartType::hand:
            return {Part::PartStatsType::damage, 5 * step, Part::PartStatsType::none, 0};
        case Part::PartType::leg:
            return {Part::PartStatsType::speed, 2 * step, Part::PartStatsType::health, 5 * step};
        // The helmet ends up here, as would any slot value not named above; BuildSuitModel splits
        // the slots the same way, so look and stats stay in step.
        default:
            return {Part::PartStatsType::health, 10 * step, Part::PartStatsType::damage, 2 * step};
    }
}

void BuildSuitModel(GameObject* model, int set, Part::PartType slot) {
    const SetLook& look = kSetLooks[set];
    switch (slot) {
        case Part::PartType::torso:
            Shape("Chest", model, Primitive::Box, {0, 0.05f, 0}, {0.5f, 0.36f, 0.3f}, look.main);
            Shape("Belt", model, Primitive::Box, {0, -0.16f, 0}, {0.42f, 0.07f, 0.26f}, look.trim);
            break;
        case Part::PartType::hand:
            Shape("Left", model, Primitive::Cylinder, {-0.14f, 0, 0}, {0.17f, 0.3f, 0.17f}, look.main);
            Shape("Right", model, Primitive::Cylinder, {0.14f, 0, 0}, {0.17f, 0.3f, 0.17f}, look.main);
            Shape("LeftFist", model, Primitive::Sphere, {-0.14f, -0.18f, 0}, {0.15f, 0.15f, 0.15f},
                  look.trim);
            Shape("RightFist", model, Primitive::Sphere, {0.14f, -0.18f, 0}, {0.15f, 0.15f, 0.15f},
                  look.trim);
            break;
        case Part::PartType::leg:
            Shape("Left", model, Primitive::Box, {-0.12f, 0.02f, 0}, {0.16f, 0.36f, 0.16f}, look.main);
            Shape("Right", model, Primitive::Box, {0.12f, 0.02f, 0}, {0.16f, 0.36f, 0.16f}, look.main);
            Shape("LeftBoot", model, Primitive::Box, {-0.12f, -0.2f, 0.04f}, {0.18f, 0.08f, 0.24f},
                  look.trim);
            Shape("RightBoot", model, Primitive::Box, {0.12f, -0.2f, 0.04f}, {0.18f, 0.08f, 0.24f},
                  look.trim);
            break;
        default:
            Shape("Dome", model, Primitive::Sphere, {0, 0.02f, 0}, {0.36f, 0.32f, 0.34f}, look.main);
            Shape("Visor", model, Primitive::Box, {0, 0, 0.16f}, {0.26f, 0.07f, 0.04f}, look.trim);
            break;
    }
}

// Barrel, body and a tell-tale per kind.
void BuildWeaponModel(GameObject* model, game::GunModule kind) {
    const Color metal(0.28f, 0.3f, 0.34f);
    // Starts from a default glow that two kinds override; the barrel, and the tank or fin where
    // there is one, take the result.
    Color glow(0.3f, 0.9f, 1.f);
    if (kind == game::GunModule::sifiGun) glow = Color(0.8f, 0.35f, 1.f);
    if (kind == game::GunModule::poisonStrike) glow = Color(0.45f, 1.f, 0.25f);
    Shape("Body", model, Primitive::Box, {0, 0, -0.05f}, {0.16f, 0.2f, 0.36f}, metal);
    Shape("Barrel", model, Primitive::Cylinder, {0, 0.03f, 0.2f}, {0.08f, 0.2f, 0.08f}, glow, {90, 0, 0});
    Shape("Grip", model, Primitive::Box, {0, -0.15f, -0.12f}, {0.08f, 0.16f, 0.08f}, metal, {-15, 0, 0});
    if (kind == game::GunModule::poisonStrike)
        Shape("Tank", model, Primitive::Cylinder, {0, 0.16f, -0.08f}, {0.1f, 0.14f, 0.1f}, glow, {90, 0, 0});
    if (kind == game::GunModule::sifiGun)
        Shape("Fin", model, Primitive::Cone, {0, 0.16f, 0}, {0.06f, 0.14f, 0.2f}, glow);
    // The reach weapons show their heads at the barrel's end.
    const Color steel(0.8f, 0.82f, 0.86f);
    if (kind == game::GunModule::hook) {
        Shape("HookShank", model, Primitive::Box, {0, 0.03f, 0.36f}, {0.04f, 0.04f, 0.14f}, steel);
        Shape("HookBend", model, Primitive::Box, {0, -0.03f, 0.42f}, {0.04f, 0.14f, 0.04f}, steel);
        Shape("HookBarb", model, Primitive::Cone, {0, -0.08f, 0.37f}, {0.06f, 0.1f, 0.06f},
              Color(1.f, 0.82f, 0.05f), {-90, 0, 0});
    }
    // Fans three claws about the barrel's line: i of -1, 0 and 1 gives Claw0, Claw1 and Claw2 at
    // heights -0.03, 0.03 and 0.09, pitched 108, 90 and 72 degrees.
    if (kind == game::GunModule::claws)
        for (int i = -1; i <= 1; ++i)
            Shape("Claw" + std::to_string(i + 1), model, Primitive::Cone, {0, 0.03f + i * 0.06f, 0.38f},
                  {0.04f, 0.2f, 0.05f}, steel, {90 - i * 18.f, 0, 0});
    // The wings mirror each other through the sign of side: the left one sits at x -0.11 rolled by
    // 30 degrees, the right one at 0.11 rolled by -30.
    if (kind == game::GunModule::boomerang)
        for (int side : {-1, 1})
            Shape(side < 0 ? "WingLeft" : "WingRight", model, Primitive::Box, {side * 0.11f, 0.09f, 0.32f},
                  {0.26f, 0.06f, 0.03f}, Color(0.95f, 0.15f, 0.6f), {0, 0, side * -30.f});
}

// The common make-up of a part object: collider, spin, trail, free glow and landing burst.
Part* MakePart(GameObject* parent, const std::string& name, const Vector3& position, const Color& colour) {
    // Leaves the id, type, stats and model to the caller, since suit parts and weapons differ in
    // these.
    GameObject* obj = robot::Node(name, parent, position);
    auto* collider = obj->AddComponent<engine::BoxCollider>();
    collider->size = {0.75f, 0.75f, 0.75f};  // also decides how close a robot must come to collect it free
    auto* spin = obj->AddComponent<game::YRotation>();
    spin->rotationSpeed = 45;
    auto* part = obj->AddComponent<Part>();
    GameObject* trail = robot::Node("Trail", obj, {0, 0, 0});
    robot::AddLoop("TrailSparks", trail, {0, 0, 0}, {colour, 0, 0.2f, 0.35f, 0.12f}, 40);
    // The trail starts switched off; the part keeps hold of it through trailObj.
    trail->SetActive(false);
    part->trailObj = trail;
    part->freePartParticle =
        robot::AddBurst("FreeGlow", obj, {0, 0, 0}, {Color(1.f, 0.95f, 0.5f, 0.8f), 12, 0.6f, 0.8f, 0.18f});
    // Looping together with a rate over time turns what was made as a burst into a steady glow.
    // The landing burst below gets neither.
    part->freePartParticle->main.loop = true;
    part->freePartParticle->emission.rateOverTime = 10;
    part->bossPartCollectParticle =
        robot::AddBurst("LandingBurst", obj, {0, 0, 0}, {colour, 24, 3, 0.5f, 0.14f});
    return part;
}

void ApplyStats(Part& part, const Stats& stats) {
    part.thisPartStatType = stats.first;
    part.statNum = stats.firstNum;
    part.secondThisPartStatType = stats.second;
    part.secondStatNum = stats.secondNum;
}

}  // namespace

std::string SuitPartId(int set, Part::PartType slot) {
    return fmt::format("{}{}", kSlotNames[static_cast<int>(slot)], set + 1);
}

// The id follows the enum's numeric value, so reordering GunModule would give existing weapons
// other ids.
std::string WeaponPartId(game::GunModule kind) {
    return fmt::format("gun{}", static_cast<int>(kind) + 1);
}

// The id serves as both the object's name and its partID, and the set's main colour also tints the
// trail and landing burst.
Part* BuildSuitPart(GameObject* parent, int set, Part::PartType slot, const Vector3& position) {
    const std::string id = SuitPartId(set, slot);
    Part* part = MakePart(parent, id, position, kSetLooks[set].main);
    part->partID = id;
    part->thisPartType = slot;
    ApplyStats(*part, SuitStats(set, slot));
    GameObject* model = robot::Node("Model", part->gameObject(), {0, 0, 0});
    // Scaling the model child, not the part object, enlarges the look while the collider keeps its
    // 0.75 size.
    model->transform()->SetLocalScale({kModelScale, kModelScale, kModelScale});
    BuildSuitModel(model, set, slot);
    return part;
}

Part* BuildWeaponPart(GameObject* parent, game::GunModule kind, const Vector3& position) {
    const std::string id = WeaponPartId(kind);
    Part* part = MakePart(parent, id, position, Color(0.3f, 0.9f, 1.f));
    part->partID = id;
    part->thisPartType = Part::PartType::weapon;
    part->thieWeaponType = kind;
    // Rank is the same number that ends the id. A kind of value 4 has rank 5 and is "gun5": 30 + 3
    // * 5 = 45 damage and 5 speed.
    const int rank = static_cast<int>(kind) + 1;
    ApplyStats(*part, {Part::PartStatsType::damage, 30 + 3 * rank, Part::PartStatsType::speed, rank});
    // The 60 degree turn is on the model child, so it adds to whatever rotation the part object
    // has.
    GameObject* model = robot::Node("Model", part->gameObject(), {0, 0, 0}, {0, 60, 0});
    model->transform()->SetLocalScale({kModelScale, kModelScale, kModelScale});
    BuildWeaponModel(model, kind);
    return part;
}

}  // namespace content::assembly
