#pragma once
// Sprites and particles as world-space triangle batches, drawn after the meshes through the camera.
#include "render/frame/draw_list.h"

namespace render {

struct WorldBatches {
    // Sprite renderers by sorting order (then registry order), each a quad in its object's xy plane.
    static void AddSprites(DrawList& out);
    // Particle systems far to near, each particle a camera-facing soft disc.
    static void AddParticles(DrawList& out);
};

}  // namespace render
