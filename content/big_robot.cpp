/*
 * Assembles the big robot from nested bone nodes that carry dark frame shapes, armour pieces and
 * effect end points, and works out which armour set a level reveals. BuildBigRobot fills a
 * BossAssembleHandler as it goes: each Skin call adds a renderer to one of the handler's four
 * sets, and each Locator call adds a start and an end point. The animator moves the bones by name,
 * so node names and clip names must agree. Controller and materials are made once and shared by
 * later robots.
 */
#include "content/big_robot.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>

#include "content/robot/robot_effects.h"
#include "content/robot/robot_shapes.h"
#include "engine/animation/animator.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/control/boss_assemble_handler.h"
#include "game/foundation/celebration_particle_system.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using robot::Node;
using robot::Primitive;

namespace {

// Used for the hips node and for the clips that key it, so both must change together. It brings
// the soles about to the ground: 2.6 - 0.15 - 1.2 - 1.2 - 0.125 = -0.075 before scaling.
constexpr float kHipHeight = 2.6f;
constexpr float kModelScale = 0.8f;  // a little over five metres: framed whole by the assembly camera
const Color kFrameColour(0.22f, 0.23f, 0.26f);
const Color kGhostColour(0.35f, 0.75f, 1.f, 0.16f);
const Color kSkinColours[kBigRobotSkinSets] = {
    Color(0.82f, 0.55f, 0.18f),  // legs
    Color(0.78f, 0.22f, 0.18f),  // torso
    Color(0.85f, 0.78f, 0.3f),   // arms
    Color(0.9f, 0.9f, 0.92f),    // head
};
const Color kSparkColour(0.45f, 0.9f, 1.f);

// The big robot's animator: idle, and the crouch and leap of "Jump" before it leaves for the duel.
engine::AnimatorControllerPtr BigRobotController() {
    // A function-local static runs the lambda on the first call only; later calls hand back the
    // same controller.
    static const engine::AnimatorControllerPtr controller = [] {
        auto idle = std::make_shared<engine::AnimationClip>("BigIdle", 2.4f, true);
        // Bone names are plain strings that must match the nodes BuildBigRobot creates; renaming
        // one side alone would leave the bone without its motion.
        idle->Bone("BigHips")
            .Position(0, {0, kHipHeight, 0})
            .Position(1.2f, {0, kHipHeight - 0.05f, 0})
            .Position(2.4f, {0, kHipHeight, 0});
        idle->Bone("BigChest").Euler(0, {0, 0, 0}).Euler(1.2f, {3, 0, 0}).Euler(2.4f, {0, 0, 0});
        auto jump = std::make_shared<engine::AnimationClip>("BigJump", 1.0f, false);
        // Drops the hips by 0.8 at time 0.35 while thighs and shins fold, then lifts them to 0.2
        // above standing height by 0.6 and holds that to the end.
        jump->Bone("BigHips")
            .Position(0, {0, kHipHeight, 0})
            .Position(0.35f, {0, kHipHeight - 0.8f, 0})
            .Position(0.6f, {0, kHipHeight + 0.2f, 0})
            .Position(1.0f, {0, kHipHeight + 0.2f, 0});
        for (const char* thigh : {"BigLeftThigh", "BigRightThigh"})
            jump->Bone(thigh).Euler(0, {0, 0, 0}).Euler(0.35f, {-50, 0, 0}).Euler(0.6f, {10, 0, 0});
        for (const char* shin : {"BigLeftShin", "BigRightShin"})
            jump->Bone(shin).Euler(0, {0, 0, 0}).Euler(0.35f, {80, 0, 0}).Euler(0.6f, {0, 0, 0});
        // Starts from the roll of 10 degrees the arm nodes are built with, negative on the left,
        // so the arms leave their rest pose without a jump.
        jump->Bone("BigLeftArm").Euler(0, {0, 0, -10}).Euler(0.35f, {40, 0, -20}).Euler(0.6f, {-170, 0, -10});
        jump->Bone("BigRightArm").Euler(0, {0, 0, 10}).Euler(0.35f, {40, 0, 20}).Euler(0.6f, {-170, 0, 10});
        auto c = std::make_shared<engine::AnimatorController>("BigRobot");
        c->AddBool("Jump");
        c->AddState("Idle", idle);
        c->AddState("Jump", jump);
        // No transition leads out of Jump, so once the bool is set the animator stays in that
        // state.
        c->AddTransition("Idle", "Jump").If("Jump").Duration(0.1f);
        return c;
    }();
    return controller;
}

engine::MaterialPtr GhostMaterial() {
    static const engine::MaterialPtr ghost =
        engine::Material::Create("BigRobotGhost", engine::ShaderKind::Transparent, kGhostColour);
    return ghost;
}

// The revealed armour of one set: hidden ("_clip" 0) until its stage shows it.
engine::MaterialPtr SkinMaterial(int set) {
    // Made once, so all pieces of a set share one material: a change to its clip value shows on
    // the whole set at the same time.
    static const auto materials = [] {
        std::array<engine::MaterialPtr, kBigRobotSkinSets> list;
        for (int i = 0; i < kBigRobotSkinSets; ++i) {
            list[i] = engine::Material::Create(fmt::format("BigRobotSkin{}", i), engine::ShaderKind::Opaque,
                                               kSkinColours[i]);
            list[i]->EnableKeyword(engine::Material::kRevealKeyword);
            list[i]->SetFloat(game::BossAssembleHandler::kClipProperty, 0);
        }
        return list;
    }();
    return materials[set];
}

GameObject* Frame(const std::string& name, GameObject* parent, Primitive primitive, const Vector3& position,
                  const Vector3& scale) {
    return robot::Shape(name, parent, primitive, position, scale, kFrameColour);
}

// A skin piece: the faint outline of the armour to come, and the armour itself.
void Skin(game::BossSkinSet& set, int index, const std::string& name, GameObject* parent, Primitive primitive,
          const Vector3& position, const Vector3& scale, const Vector3& euler = {0, 0, 0}) {
    // index must be the position of set in skinList, as it picks the colour and the material.
    GameObject* piece = robot::Shape(name, parent, primitive, position, scale, kSkinColours[index], euler);
    auto* renderer = piece->GetComponent<engine::MeshRenderer>();
    // Replaces the material Shape gave the piece: the ghost comes first and the armour second,
    // both on the same mesh.
    renderer->SetSharedMaterials({GhostMaterial(), SkinMaterial(index)});
    set.partMeshList.push_back(renderer);
}

// An effect that flies from `from` (on the robot's root) to an end point on a bone.
void Locator(game::BossSkinSet& set, GameObject* root, GameObject* endParent, const Vector3& from,
             const Vector3& end) {
    // Taken before anything is added, so the number in the names is also the index in both lists.
    // Start and end are pushed together, which keeps entry i of one list paired with entry i of
    // the other.
    const int i = static_cast<int>(set.skinPositionLocaterList.size());
    GameObject* locator = Node(fmt::format("SkinLocator_{}", i), root, from);
    locator->SetActive(false);
    robot::BurstLook look{kSparkColour, 0, 1.2f, 0.6f, 0.22f};
    engine::ParticleSystem* glow = robot::AddLoop("Glow", locator, {0, 0, 0}, look, 40);
    // Reuses the look for a second loop, white and smaller, hung under the glow so that it moves
    // along with it.
    look.colour = Color(1.f, 1.f, 1.f);
    look.size = 0.1f;
    robot::AddLoop("Sparks", glow->gameObject(), {0, 0, 0}, look, 25);
    set.skinPositionLocaterList.push_back(locator->transform());
    set.skinPositionEndsLocaterList.push_back(
        Node(fmt::format("SkinLocatorEnd_{}", i), endParent, end)->transform());
}

// Firework bursts round the big robot while it stands for the won fight.
void Celebration(GameObject* model) {
    // Sits under the model, so it is hidden and shown together with it.
    GameObject* root = Node("Celebration", model, {0, 0, 1.5f});
    auto* celebration = root->AddComponent<game::CelebrationParticleSystem>();
    celebration->maxWaitForNextParticle = 0.6f;
    celebration->minRandomXRange = -4.5f;
    celebration->maxRandomXRange = 4.5f;
    celebration->minRandomYRange = 2.f;
    celebration->maxRandomYRange = 8.f;
    for (int i = 0; i < 4; ++i) {
        const Color& colour = kSkinColours[i % kBigRobotSkinSets];
        engine::ParticleSystem* burst =
            robot::AddBurst(fmt::format("Burst_{}", i), root, {0, 0, 0},
                            {Color(colour.r, colour.g, colour.b, 1.f), 48, 4.5f, 1.1f, 0.45f, 0.35f,
                             engine::ParticleSystemShapeType::Sphere});
        burst->gameObject()->SetActive(false);  // the celebration switches each on for its burst
        celebration->particleSystems.push_back(burst);
    }
}

}  // namespace

int BigRobotStage(const LevelTable& table, int index) {
    // With boss levels at 4 and 8, index 4 still counts from 0 and gives 3, index 5 counts from 4
    // and gives 0, and index 7 gives 2. Index 0 comes to -1 and is clamped to 0; a longer run of
    // levels stays at 3.
    int previous = 0;  // the tutorial, or the last boss level before index
    for (int j = 1; j < index && j < static_cast<int>(table.levels.size()); ++j)
        if (table.levels[j].arena.boss) previous = j;
    return std::clamp(index - previous - 1, 0, kBigRobotSkinSets - 1);
}

game::BossAssembleHandler* BuildBigRobot(GameObject* parent, int stage) {
    GameObject* root = Node("BigRobot", parent, {0, 0, 0});
    auto* handler = root->AddComponent<game::BossAssembleHandler>();
    handler->currentUnlockPartIndx = std::clamp(stage, 0, kBigRobotSkinSets - 1);
    // Must come before the references below are taken, and the list must not be resized
    // afterwards, or they would dangle.
    handler->skinList.resize(kBigRobotSkinSets);
    auto& legs = handler->skinList[0];
    auto& torso = handler->skinList[1];
    auto& arms = handler->skinList[2];
    auto& head = handler->skinList[3];

    GameObject* model = Node("BigRobotModel", root, {0, 0, 0});
    // Shrinks everything under the model, so the hips stand at 2.6 * 0.8 = 2.08. The locators hang
    // from root instead and start at unscaled positions.
    model->transform()->SetLocalScale(Vector3::one() * kModelScale);
    handler->bossPlayer = model;
    auto* animator = model->AddComponent<engine::Animator>();
    animator->applyRootMotion = false;
    animator->SetController(BigRobotController());
    handler->bossAnim = animator;
    Celebration(model);

    GameObject* hips = Node("BigHips", model, {0, kHipHeight, 0});
    Frame("Pelvis", hips, Primitive::Box, {0, 0, 0}, {1.3f, 0.45f, 0.7f});
    // Builds left then right, mirrored by the sign of x. The shin is a child of the thigh, so
    // turning the thigh carries the whole lower leg.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.45f : 0.45f;
        const char* label = side == 0 ? "Left" : "Right";
        GameObject* thigh = Node(fmt::format("Big{}Thigh", label), hips, {x, -0.15f, 0});
        Frame("ThighFrame", thigh, Primitive::Cylinder, {0, -0.6f, 0}, {0.25f, 0.6f, 0.25f});
        Skin(legs, 0, "ThighArmour", thigh, Primitive::Box, {0, -0.6f, 0}, {0.55f, 1.0f, 0.6f});
        GameObject* shin = Node(fmt::format("Big{}Shin", label), thigh, {0, -1.2f, 0});
        Frame("ShinFrame", shin, Primitive::Cylinder, {0, -0.55f, 0}, {0.22f, 0.55f, 0.22f});
        Skin(legs, 0, "ShinArmour", shin, Primitive::Box, {0, -0.6f, 0.05f}, {0.6f, 1.0f, 0.7f});
        Skin(legs, 0, "Foot", shin, Primitive::Box, {0, -1.2f, 0.15f}, {0.65f, 0.25f, 1.0f});
        // Starts well out to the side, at x of -2.7 or 2.7, and ends on the shin bone, so the
        // target follows the leg's motion.
        Locator(legs, root, shin, {x * 6, 0.3f, 2.5f}, {0, -0.6f, 0});
    }

    GameObject* spine = Node("BigSpine", hips, {0, 0.3f, 0});
    Frame("SpineFrame", spine, Primitive::Cylinder, {0, 0.4f, 0}, {0.3f, 0.4f, 0.3f});
    Skin(torso, 1, "Abdomen", spine, Primitive::Box, {0, 0.35f, 0}, {1.0f, 0.6f, 0.75f});
    // The idle clip sways this node, and arms and head hang from it, so they sway along.
    GameObject* chest = Node("BigChest", spine, {0, 0.8f, 0});
    Frame("ChestFrame", chest, Primitive::Box, {0, 0.4f, 0}, {1.1f, 0.7f, 0.5f});
    Skin(torso, 1, "ChestPlate", chest, Primitive::Box, {0, 0.45f, 0.05f}, {1.7f, 1.0f, 0.95f});
    Skin(torso, 1, "Core", chest, Primitive::Sphere, {0, 0.5f, 0.5f}, {0.4f, 0.4f, 0.2f});
    Locator(torso, root, chest, {-3.5f, 4.5f, 2.0f}, {0, 0.4f, 0.3f});
    Locator(torso, root, chest, {3.5f, 1.5f, 2.0f}, {0, 0.2f, 0.3f});

    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.05f : 1.05f;
        const char* label = side == 0 ? "Left" : "Right";
        GameObject* arm =
            Node(fmt::format("Big{}Arm", label), chest, {x, 0.75f, 0}, {0, 0, side == 0 ? -10.f : 10.f});
        Frame("UpperArmFrame", arm, Primitive::Cylinder, {0, -0.5f, 0}, {0.22f, 0.5f, 0.22f});
        Skin(arms, 2, "Shoulder", arm, Primitive::Sphere, {0, 0, 0}, {0.75f, 0.7f, 0.75f});
        Skin(arms, 2, "UpperArmArmour", arm, Primitive::Box, {0, -0.6f, 0}, {0.45f, 0.8f, 0.5f});
        GameObject* forearm = Node(fmt::format("Big{}Forearm", label), arm, {0, -1.1f, 0});
        Frame("ForearmFrame", forearm, Primitive::Cylinder, {0, -0.45f, 0}, {0.2f, 0.45f, 0.2f});
        Skin(arms, 2, "ForearmArmour", forearm, Primitive::Box, {0, -0.45f, 0}, {0.5f, 0.8f, 0.55f});
        Skin(arms, 2, "Fist", forearm, Primitive::Box, {0, -1.0f, 0}, {0.5f, 0.45f, 0.5f});
        Locator(arms, root, forearm, {x * 4.5f, 5.5f, 1.5f}, {0, -0.5f, 0});
    }

    GameObject* headBone = Node("BigHead", chest, {0, 1.05f, 0});
    Frame("Neck", headBone, Primitive::Cylinder, {0, 0.1f, 0}, {0.3f, 0.15f, 0.3f});
    Skin(head, 3, "Helmet", headBone, Primitive::Box, {0, 0.5f, 0}, {0.75f, 0.65f, 0.75f});
    Skin(head, 3, "Visor", headBone, Primitive::Box, {0, 0.55f, 0.36f}, {0.55f, 0.18f, 0.1f});
    Skin(head, 3, "Antenna", headBone, Primitive::Cylinder, {0.25f, 1.0f, 0}, {0.05f, 0.3f, 0.05f});
    // The head gets a single locator, from above the robot; the other sets have two.
    Locator(head, root, headBone, {0, 8.5f, 2.0f}, {0, 0.5f, 0});

    return handler;  // its start step hides the model until the level's end shows it
}

}  // namespace content
