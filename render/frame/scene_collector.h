#pragma once
// Gathers what the scene holds into a DrawList: the main camera's view, the light, mesh renderers,
// sprites, particle billboards and canvases, in the order they are drawn.
#include "render/frame/draw_list.h"

namespace render {

class SceneCollector {
public:
    // Replaces out with the current scene seen by the main camera on a width x height screen.
    void Collect(DrawList& out, int width, int height);
};

}  // namespace render
