#pragma once
// Canvases as triangle batches: every drawn graphic's own triangles moved from its local space to the
// screen (overlay canvases, in pixels) or to the world (world-space canvases in 3D, camera canvases in
// front of their camera and over the scene), clipped by the rectangle masks above it.
#include "render/frame/draw_list.h"

namespace render {

struct CanvasBatches {
    // Appends every live canvas in drawing order: world space first, then screen space by sort order.
    static void Add(DrawList& out);
};

}  // namespace render
