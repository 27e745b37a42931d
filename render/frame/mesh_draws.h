#pragma once
// Mesh renderers as DrawList entries: one per material, with the material's colour, texture, queue,
// lighting and dissolve.
#include "render/frame/draw_list.h"

namespace render {

struct MeshDraws {
    // Appends every live mesh renderer of the scene to out.meshes.
    static void Add(DrawList& out);
};

}  // namespace render
