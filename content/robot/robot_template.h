#pragma once
// The fighting robot template: the hub and its siblings on a root of the robot layer, the sensing child,
// three generation models with rig, animator, ragdoll, weapon holders, dust and six suit sets, the aim
// points and the effects.
#include "engine/core/core.h"

namespace content::robot {

// Template names.
inline constexpr const char* kRobotTemplate = "Robot";
inline constexpr const char* kPartCollectSparkTemplate = "PartCollectSpark";
// Layer of every living robot's root object.
inline constexpr int kRobotLayer = 7;

// Builds the robot under the template root.
void BuildRobotTemplate(engine::GameObject* root);

}  // namespace content::robot

namespace content {

// Registers the robot, spark and projectile templates (built on first use).
void DefineRobotTemplates();

}  // namespace content
