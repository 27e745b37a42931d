#pragma once
// Gathers what the scene holds into a DrawList, in drawing order: the main camera's view, the directional
// light and ambient, mesh renderers, sprite renderers by sorting order, particle billboards, canvases by
// sort order, and a showing rewarded video over everything.
#include "render/frame/draw_list.h"

namespace render {

class SceneCollector {
public:
    // Replaces out with the current scene seen by the main camera on a width x height screen; without a
    // main camera only the screen-space parts are drawn.
    void Collect(DrawList& out, int width, int height);
    // The same through a given view (tests, tools).
    void Collect(DrawList& out, const CameraView& view, int width, int height);

private:
    void CollectScene(DrawList& out, int width, int height);
};

}  // namespace render
