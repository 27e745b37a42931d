#pragma once
// The robot's animator controller: idle, run, shoot, punch, boost spin, unarmed idle and the death fall.
#include "engine/animation/animator_controller.h"

namespace content::robot {

// Seconds into the death clip at which "DeadNow" drops the carried parts (well before the 3 s clean-up).
inline constexpr float kDeadNowTime = 1.0f;

// The shared controller of every robot rig (built once per process).
engine::AnimatorControllerPtr RobotAnimatorController();
// The controller the hook, claws and boomerang give their robot: the same states, the throw made with the
// left arm, the hook's reel-in on "hookTime" and the punch held on the bool "punch".
engine::AnimatorControllerPtr ReachAnimatorController();

}  // namespace content::robot
