#pragma once
// One generation's model of the procedural robot: a skeleton of named bones with primitive shapes.
#include "engine/core/core.h"

namespace content::robot {

// Bone names the animator clips drive (searched under each generation's model root).
namespace bone {
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kSpine = "Spine";
inline constexpr const char* kChest = "Chest";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kLeftUpperArm = "LeftUpperArm";
inline constexpr const char* kLeftForearm = "LeftForearm";
inline constexpr const char* kRightUpperArm = "RightUpperArm";
inline constexpr const char* kRightForearm = "RightForearm";
inline constexpr const char* kLeftThigh = "LeftThigh";
inline constexpr const char* kLeftShin = "LeftShin";
inline constexpr const char* kRightThigh = "RightThigh";
inline constexpr const char* kRightShin = "RightShin";
}  // namespace bone

// Hip height of the standing rig above the model root (the robot's feet).
inline constexpr float kHipHeight = 0.95f;

// How a generation is built: later generations are broader in the chest and heavier in the limbs. Suit
// pieces take the same proportions, so they fit every generation's body.
struct BodyBuild {
    float chest = 1;  // width of chest, waist and hips
    float limb = 1;   // thickness of arms and legs
};

// The build of generation 0 to 2.
BodyBuild GenerationBuild(int generation);

struct RigBones {
    BodyBuild build;
    engine::GameObject* model = nullptr;  // the generation's model root (carries the animator)
    engine::GameObject* hips = nullptr;
    engine::GameObject* spine = nullptr;
    engine::GameObject* chest = nullptr;
    engine::GameObject* head = nullptr;
    engine::GameObject* leftUpperArm = nullptr;
    engine::GameObject* leftForearm = nullptr;
    engine::GameObject* rightUpperArm = nullptr;
    engine::GameObject* rightForearm = nullptr;
    engine::GameObject* leftThigh = nullptr;
    engine::GameObject* leftShin = nullptr;
    engine::GameObject* rightThigh = nullptr;
    engine::GameObject* rightShin = nullptr;
    engine::GameObject* leftGunHolder = nullptr;
    engine::GameObject* rightGunHolder = nullptr;
    engine::GameObject* sholderGunHolder = nullptr;
};

// Builds the skeleton and the bare body of generation `generation` (0 to 2) under model.
RigBones BuildRig(engine::GameObject* model, int generation);

}  // namespace content::robot
