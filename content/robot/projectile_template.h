#pragma once
// A plain pooled projectile: a glowing slug with a trail, a trigger collider and a body.
#include "engine/core/core.h"

namespace content::robot {

inline constexpr const char* kProjectileTemplate = "Projectile";
// The pool key of this template; no other projectile template may carry it.
inline constexpr const char* kProjectileTag = "Projectile";

void BuildProjectileTemplate(engine::GameObject* root);

}  // namespace content::robot
