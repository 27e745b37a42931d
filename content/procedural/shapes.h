#pragma once
// Visible primitives for content: shared unit meshes drawn with a plain coloured material.
#include "engine/core/core.h"
#include "engine/render_state/mesh.h"

namespace content {

// One shared instance of each unit shape, made on first use.
const engine::MeshPtr& UnitBox();
const engine::MeshPtr& UnitCylinder();

// Adds a MeshRenderer drawing mesh on obj with an opaque material of that colour.
void AddShape(engine::GameObject* obj, const engine::MeshPtr& mesh, const engine::Color& color);

}  // namespace content
