#pragma once
// Soft round shadows on the ground under each standing object (a robot, a pickup) for frames drawn
// without a shadow map, so nothing seems to float. An object is a root of the scene with opaque, lit,
// shadow-casting meshes no wider than kWidest; the ground is the top of the widest shadow-taking mesh
// under its middle.
#include "render/frame/draw_list.h"

namespace render {

struct BlobShadows {
    static constexpr float kWidest = 8.f;       // metres across; anything wider is scenery
    static constexpr float kGroundArea = 16.f;  // square metres a mesh covers to count as ground
    static constexpr float kFadeHeight = 2.5f;  // above the ground a blob has faded out
    static constexpr float kDarkness = 0.45f;   // alpha at the middle of a blob on the ground

    // Appends the blobs of the scene's mesh renderers as one world batch.
    static void Add(DrawList& out);
};

}  // namespace render
