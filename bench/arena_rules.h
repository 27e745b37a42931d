#pragma once
// The fixed numbers of the arena scenario. They are the same in every engine the scenario is written for,
// so that results compare; change none of them.
#include <cstdint>

namespace arena {

constexpr uint32_t kSeed = 12345;
constexpr float kFrameSeconds = 1.f / 60.f;  // game time per frame
constexpr float kPhysicsStepSeconds = 0.02f;
constexpr int kPhysicsStepsPerSecond = 50;

// Arena: a floor disc of radius 10 (1 thick, top at y = 0) inside a ring of wall boxes.
constexpr float kFloorRadius = 10.f;
constexpr float kFloorThickness = 1.f;
constexpr int kWallSegments = 32;
constexpr float kWallRadius = 10.5f;  // centre line of the boxes
constexpr float kWallLength = 2.1f;   // tangential
constexpr float kWallHeight = 2.f;
constexpr float kWallThickness = 0.5f;

// Robots.
constexpr float kRobotRadius = 0.5f;
constexpr float kRobotHeight = 2.f;  // caps included
constexpr float kRobotCentreY = 1.f;
constexpr float kRobotSpeed = 0.9f;
constexpr float kDestinationRadius = 10.f;  // destinations lie in this disc
constexpr float kArrivalDistance = 0.3f;    // horizontal
constexpr float kSpawnRadius = 9.5f;
constexpr float kMaxHealth = 100.f;

// Sensing: a box in front of the robot, against robots only.
constexpr int kSenseEverySteps = 35;  // 0.7 s
constexpr float kSenseHalfWidth = 0.5f;
constexpr float kSenseHalfHeight = 0.5f;
constexpr float kSenseHalfDepth = 1.5f;
constexpr float kSenseForwardOffset = 1.5f;

// Weapon and projectiles.
constexpr int kShotsPerBurst = 3;
constexpr float kShotInterval = 0.1f;
constexpr int kReloadSteps = 60;  // 1.2 s from the burst's first shot
constexpr float kProjectileRadius = 0.1f;
constexpr float kProjectileSpeed = 7.f;
constexpr float kProjectileMaxDistance = 12.f;  // from the origin, in 3D
constexpr int kProjectileLifetimeSteps = 75;    // 1.5 s after the first contact
constexpr float kProjectileDamage = 35.f;
constexpr int kProjectilesPerRobot = 4;  // made up front

// Layers: robots are what the sensing query sees; projectiles never meet each other.
constexpr int kRobotLayer = 8;
constexpr int kProjectileLayer = 9;

}  // namespace arena
