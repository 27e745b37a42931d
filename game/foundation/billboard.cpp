#include "game/foundation/billboard.h"

#include "engine/camera/camera.h"

namespace game {

void Billboard::OnUpdate() {
    // World down as the up hint, as the marker sprites and labels that carry it are built for.
    if (engine::Camera* cam = engine::Camera::main())
        transform()->LookAt(cam->transform()->position(), engine::Vector3(0, -1, 0));
}

}  // namespace game
