/*
 * Each frame turns the object by rotationSpeed times deltaTime: at 20, 0.05 s gives 1 degree.
 */
#include "game/foundation/z_rotation.h"

namespace game {

void ZRotation::OnUpdate() {
    const float angle = rotationSpeed * engine::Time::deltaTime;
    transform()->Rotate(engine::Vector3(0, 0, 1), angle, isSelf ? engine::Space::Self : engine::Space::World);
}

}  // namespace game
