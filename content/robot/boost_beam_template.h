#pragma once
// The laser family's boost beam: a bright rod reaching forward from the weapon's boost point, standing still
// for half a second while the robot spins on. Copies are kept by the player controller, not the pool.
#include "engine/core/core.h"

namespace content::robot {

inline constexpr const char* kBoostBeamTemplate = "LaserBoostBeam";
// Its tag: no pooled projectile template carries it, so a beam never joins the projectile pool.
inline constexpr const char* kBoostBeamTag = "LaserBoostBeam";
// How far the beam reaches from the boost point.
inline constexpr float kBoostBeamLength = 4.5f;

void BuildBoostBeamTemplate(engine::GameObject* root);

}  // namespace content::robot
