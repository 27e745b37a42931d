#pragma once
// A scene camera as the renderer sees it.
#include "render/frame/draw_list.h"

namespace engine {
class Camera;
}

namespace render {

// The view, lens, clear colour and part of the screen of camera (sized by engine::Screen).
CameraView ViewOf(const engine::Camera& camera);

}  // namespace render
