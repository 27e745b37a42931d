/*
 * Builds one generation's robot as a tree of unscaled bone nodes, with the visible primitives hung
 * on them as leaves. Hips carry the spine and legs, the spine carries the chest, and the chest
 * carries the head and arms. Because scale sits on the leaf shapes alone, it does not distort the
 * bones below. BuildRig fills RigBones from the hips outwards, and the limb and mark builders read
 * the parents and build already stored there, so the order of calls matters.
 */
#include "content/robot/robot_rig.h"

#include <fmt/format.h>

#include "content/robot/robot_shapes.h"

namespace content::robot {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

struct GenerationLook {
    Color body;    // plating
    Color joint;   // joints and hands
    Color accent;  // eyes and lights
};

// Indexed by generation, like kBuilds. A further generation needs an entry in both tables and a
// higher limit in both places that clamp the index.
const GenerationLook kLooks[3] = {
    {Color(0.62f, 0.64f, 0.68f), Color(0.22f, 0.23f, 0.26f), Color(1.0f, 0.55f, 0.1f)},
    {Color(0.36f, 0.40f, 0.48f), Color(0.14f, 0.15f, 0.19f), Color(0.2f, 0.8f, 1.0f)},
    {Color(0.16f, 0.16f, 0.18f), Color(0.55f, 0.45f, 0.18f), Color(1.0f, 0.15f, 0.15f)},
};

// Chest factor, then limb factor. The torso is 0.62 wide in generation 0 and about 0.76 in
// generation 2 (0.62 * 1.22).
const BodyBuild kBuilds[3] = {{1.f, 1.f}, {1.1f, 1.15f}, {1.22f, 1.3f}};

// A limb piece: thickness (x and z) grows with the build, length does not.
Vector3 Limb(const BodyBuild& b, float x, float y, float z) {
    return {x * b.limb, y, z * b.limb};
}
// All three axes grow alike, so joint spheres stay round: the 0.2 shoulder becomes 0.26 at a limb
// factor of 1.3.
Vector3 Joint(const BodyBuild& b, float d) {
    return {d * b.limb, d * b.limb, d * b.limb};
}

// An arm: shoulder joint, upper arm, forearm and hand; side is -1 for left, +1 for right.
void BuildArm(RigBones& rig, int side, const GenerationLook& look) {
    // The chest node and the build must already be in the rig. The shoulder's distance from the
    // middle follows the chest factor, 0.40 growing to about 0.49 in generation 2, so the arms
    // stay outside the wider torso.
    const BodyBuild& b = rig.build;
    GameObject* upper = Node(side < 0 ? bone::kLeftUpperArm : bone::kRightUpperArm, rig.chest,
                             {side * 0.40f * b.chest, 0.16f, 0});
    Shape("Shoulder", upper, Primitive::Sphere, {0, 0, 0}, Joint(b, 0.2f), look.joint);
    Shape("UpperArm", upper, Primitive::Cylinder, {0, -0.16f, 0}, Limb(b, 0.14f, 0.3f, 0.14f), look.body);
    // Bone offsets along the limb ignore the build, so each generation has the same reach and the
    // same clips fit.
    GameObject* fore = Node(side < 0 ? bone::kLeftForearm : bone::kRightForearm, upper, {0, -0.32f, 0});
    Shape("Elbow", fore, Primitive::Sphere, {0, 0, 0}, Joint(b, 0.14f), look.joint);
    Shape("Forearm", fore, Primitive::Box, {0, -0.15f, 0}, Limb(b, 0.15f, 0.28f, 0.15f), look.body);
    Shape("Hand", fore, Primitive::Box, {0, -0.33f, 0.02f}, Limb(b, 0.12f, 0.1f, 0.14f), look.joint);
    // Weapon models sit in the fist, pointing forward.
    GameObject* holder =
        Node(side < 0 ? "LeftGunHolder" : "RightGunHolder", fore, {0, -0.34f, 0.05f}, {90, 0, 0});
    (side < 0 ? rig.leftForearm : rig.rightForearm) = fore;
    (side < 0 ? rig.leftUpperArm : rig.rightUpperArm) = upper;
    (side < 0 ? rig.leftGunHolder : rig.rightGunHolder) = holder;
}

// The drops add up to the hip height: 0.06 to the thigh, 0.42 to the knee, 0.42 to the foot's
// middle and 0.04 to its sole make 0.94 of the 0.95. Changing one of them lifts the feet or sinks
// them into the floor.
void BuildLeg(RigBones& rig, int side, const GenerationLook& look) {
    const BodyBuild& b = rig.build;
    GameObject* thigh =
        Node(side < 0 ? bone::kLeftThigh : bone::kRightThigh, rig.hips, {side * 0.17f * b.chest, -0.06f, 0});
    Shape("HipJoint", thigh, Primitive::Sphere, {0, 0, 0}, Joint(b, 0.18f), look.joint);
    Shape("Thigh", thigh, Primitive::Box, {0, -0.2f, 0}, Limb(b, 0.18f, 0.34f, 0.2f), look.body);
    GameObject* shin = Node(side < 0 ? bone::kLeftShin : bone::kRightShin, thigh, {0, -0.42f, 0});
    Shape("Knee", shin, Primitive::Sphere, {0, 0, 0}, Joint(b, 0.15f), look.joint);
    Shape("Shin", shin, Primitive::Box, {0, -0.2f, 0}, Limb(b, 0.16f, 0.34f, 0.18f), look.body);
    Shape("Foot", shin, Primitive::Box, {0, -0.42f, 0.06f}, Limb(b, 0.2f, 0.08f, 0.32f), look.joint);
    (side < 0 ? rig.leftThigh : rig.rightThigh) = thigh;
    (side < 0 ? rig.leftShin : rig.rightShin) = shin;
}

// What sets the generations apart beyond build and colour, placed where no suit part sits: generation 1
// has shoulder pads and an antenna over the helmet; generation 2 spiked pauldrons, horns and a spined back.
void AddGenerationMarks(RigBones& rig, int generation, const GenerationLook& look) {
    const BodyBuild& b = rig.build;
    // Generation 0 matches neither block and stays plain.
    if (generation == 1) {
        for (int side : {-1, +1}) {
            GameObject* arm = side < 0 ? rig.leftUpperArm : rig.rightUpperArm;
            Shape(side < 0 ? "ShoulderPadL" : "ShoulderPadR", arm, Primitive::Box, {side * 0.05f, 0.13f, 0},
                  {0.3f * b.limb, 0.1f, 0.3f * b.limb}, look.body, {0, 0, side * -18.f});
        }
        Shape("Antenna", rig.head, Primitive::Cylinder, {0.13f, 0.45f, -0.06f}, {0.03f, 0.5f, 0.03f},
              look.joint);
        Shape("AntennaTip", rig.head, Primitive::Sphere, {0.13f, 0.72f, -0.06f}, {0.08f, 0.08f, 0.08f},
              look.accent, {0, 0, 0}, engine::ShaderKind::Unlit);
    }
    if (generation == 2) {
        for (int side : {-1, +1}) {
            GameObject* arm = side < 0 ? rig.leftUpperArm : rig.rightUpperArm;
            const char* pauldron = side < 0 ? "PauldronL" : "PauldronR";
            Shape(pauldron, arm, Primitive::Sphere, {side * 0.06f, 0.13f, 0}, {0.4f, 0.22f, 0.4f}, look.body);
            // The tank suit lists these names, such as "PauldronLSpike_0", among the shapes it
            // covers, so a new name or another spike has to be added there too.
            for (int i = 0; i < 2; ++i)
                Shape(fmt::format("{}Spike_{}", pauldron, i), arm, Primitive::Cone,
                      {side * (0.08f + 0.1f * i), 0.32f, 0.0f}, {0.08f, 0.26f, 0.08f}, look.accent,
                      {0, 0, side * -20.f});
            Shape(side < 0 ? "HornL" : "HornR", rig.head, Primitive::Cone, {side * 0.27f, 0.32f, 0},
                  {0.08f, 0.34f, 0.08f}, look.accent, {0, 0, side * -35.f});
        }
        // The spikes sit at heights 0.2, 0.05 and -0.1 on the chest, and the -90 degrees about x
        // lays each one pointing backwards.
        for (int i = 0; i < 3; ++i)
            Shape(fmt::format("BackSpike_{}", i), rig.chest, Primitive::Cone, {0, 0.2f - i * 0.15f, -0.36f},
                  {0.12f, 0.3f, 0.12f}, look.accent, {-90, 0, 0});
    }
}

}  // namespace

// Values outside the tables are clamped: -1 gives generation 0 and 7 gives generation 2.
BodyBuild GenerationBuild(int generation) {
    return kBuilds[generation < 0 ? 0 : (generation > 2 ? 2 : generation)];
}

RigBones BuildRig(GameObject* model, int generation) {
    const GenerationLook& look = kLooks[generation < 0 ? 0 : (generation > 2 ? 2 : generation)];
    RigBones rig;
    rig.build = GenerationBuild(generation);
    const float chest = rig.build.chest;
    rig.model = model;
    rig.hips = Node(bone::kHips, model, {0, kHipHeight, 0});
    Shape("Pelvis", rig.hips, Primitive::Box, {0, 0, 0}, {0.46f * chest, 0.2f, 0.28f}, look.joint);
    rig.spine = Node(bone::kSpine, rig.hips, {0, 0.12f, 0});
    Shape("Waist", rig.spine, Primitive::Cylinder, {0, 0.08f, 0}, {0.3f * chest, 0.18f, 0.24f}, look.joint);
    rig.chest = Node(bone::kChest, rig.spine, {0, 0.3f, 0});
    // The suits find "Torso", "Skull", "Eyes" and "Hand" by these names, so renaming a shape here
    // leaves it uncovered under a suit.
    Shape("Torso", rig.chest, Primitive::Box, {0, 0.02f, 0}, {0.62f * chest, 0.48f, 0.36f}, look.body);
    Shape("Neck", rig.chest, Primitive::Cylinder, {0, 0.3f, 0}, {0.14f, 0.12f, 0.14f}, look.joint);
    rig.head = Node(bone::kHead, rig.chest, {0, 0.38f, 0});
    Shape("Skull", rig.head, Primitive::Box, {0, 0.1f, 0}, {0.32f, 0.28f, 0.3f}, look.body);
    // The eyes and the antenna's tip glow: unlit, they keep their colour in any light.
    Shape("Eyes", rig.head, Primitive::Box, {0, 0.13f, 0.15f}, {0.24f, 0.06f, 0.03f}, look.accent, {0, 0, 0},
          engine::ShaderKind::Unlit);
    rig.sholderGunHolder = Node("SholderGunHolder", rig.chest, {0.22f, 0.34f, -0.12f});
    // The arms need the chest and the legs need the hips, so both come after the trunk.
    BuildArm(rig, -1, look);
    BuildArm(rig, +1, look);
    BuildLeg(rig, -1, look);
    BuildLeg(rig, +1, look);
    // Comes last because the marks hang on the upper arms and the head, whose pointers are null
    // until then.
    AddGenerationMarks(rig, generation, look);
    return rig;
}

}  // namespace content::robot
