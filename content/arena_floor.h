#pragma once
// The markings painted on an arena's floor: rings on a round arena, a grid of tiles on a rectangular one,
// drawn in the level's colour just above the ground's darker top.
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render_state/mesh.h"

namespace content {

// A flat ring facing up in the plane y = 0, from inner to outer radius; null when the radii make no ring.
engine::MeshPtr FlatRing(float inner, float outer, int segments = 64);
// Rings at fixed shares of the radius, under parent (whose y = 0 is the ground's top).
void AddDiscMarkings(engine::GameObject* parent, float radius, const engine::Color& color);
// Tile lines across a width x depth floor centred on parent, about `tile` metres apart, and a border.
void AddTileMarkings(engine::GameObject* parent, float width, float depth, float tile,
                     const engine::Color& color);

}  // namespace content
