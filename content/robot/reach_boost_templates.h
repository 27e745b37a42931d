#pragma once
// The reach weapons' boost objects: the hook's boost bullet (pooled by the player controller), the claws'
// ground blade and the boomerang's ring of spinning blades. Both blades rise out of the ground round the
// player's robot and hurt every other robot that enters them (150 per entry).
#include "engine/core/core.h"

namespace content::robot {

inline constexpr const char* kHookBoostBulletTemplate = "HookBoostBullet";
// Its own tag: a boost bullet never joins the projectile pool.
inline constexpr const char* kHookBoostBulletTag = "HookBoostBullet";
inline constexpr const char* kClawBoostBladeTemplate = "ClawBoostBlade";
inline constexpr const char* kBoomerangBoostTemplate = "BoomerangBoostBlade";
// How far from the robot the blades reach.
inline constexpr float kBoostBladeRadius = 2.2f;

void BuildHookBoostBulletTemplate(engine::GameObject* root);
void BuildClawBoostBladeTemplate(engine::GameObject* root);
void BuildBoomerangBoostTemplate(engine::GameObject* root);

}  // namespace content::robot
