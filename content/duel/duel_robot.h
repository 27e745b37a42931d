#pragma once
// The two giant robots of the duel: the player's big robot and the boss, each a BossCommonView with its
// siblings, an animator (idle, landing, punch, kick, fall, dance) whose attack clips call the impacts, a
// ragdoll rig and its hit effects.
#include <string>

#include "engine/animation/animator_controller.h"
#include "engine/core/core.h"

namespace game {
class BossCommonView;
}

namespace content::duel {

// Seconds into the punch and kick clips at which the hit lands.
inline constexpr float kPunchImpactTime = 0.4f;
inline constexpr float kKickImpactTime = 0.45f;

// The duel robots' shared animator controller (built once per process).
engine::AnimatorControllerPtr DuelRobotController();
// A duel robot under parent at a local position, turned to yaw degrees; the boss is larger and darker.
game::BossCommonView* BuildDuelRobot(engine::GameObject* parent, const std::string& name, bool isPlayer,
                                     const engine::Vector3& position, float yaw);

}  // namespace content::duel
