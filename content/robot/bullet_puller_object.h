#pragma once
// The scene's projectile pool object.
#include "engine/core/core.h"
#include "game/combat/bullet_puller.h"

namespace content {

// Adds the scene's "BulletPuller" object under parent (null: the scene root) and returns its pool.
game::BulletPuller* AddBulletPuller(engine::Transform* parent = nullptr);

}  // namespace content
