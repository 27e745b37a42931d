#pragma once
// The boost projectiles the player controller keeps pools of (shotgun boost pellets, crossbow boost arrows,
// boost missiles), and the missile boost's marker and aim points round the robot.
#include "engine/core/core.h"

namespace game {
class PlayerController;
}

namespace content::weapons {

inline constexpr const char* kShotGunBoostBullet = "ShotGunBoostBullet";
inline constexpr const char* kCrossbowBoostArrow = "CrossbowBoostArrow";
inline constexpr const char* kMissileBoostBullet = "MissileBoostBullet";
// Aim points of the missile boost: a spin's shots start at most at entry 25 and take one per launch point.
inline constexpr int kMissileBoostAimPoints = 30;
inline constexpr float kMissileBoostRadius = 3.5f;

// Registers the three boost projectile templates (built on first use).
void DefineBoostProjectileTemplates();
// Gives the player controller these templates, the holders of their pools, the missile boost's marker and
// its aim points on the ground round it.
void AddBoostProjectiles(game::PlayerController& player);

}  // namespace content::weapons
