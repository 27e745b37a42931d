#pragma once
// Small builders for the procedural robot: empty nodes and coloured primitive shapes.
#include <string>

#include "engine/core/core.h"
#include "engine/render_state/material.h"
#include "engine/render_state/mesh.h"

namespace content::robot {

enum class Primitive { Box, Sphere, Cylinder, Cone };

// The shared unit mesh of a primitive (made once per process).
engine::MeshPtr PrimitiveMesh(Primitive primitive);
// A shared opaque material of that colour (one per colour and kind).
engine::MaterialPtr ColourMaterial(const engine::Color& colour,
                                   engine::ShaderKind kind = engine::ShaderKind::Opaque);

// An empty node under parent at a local position (and rotation in degrees).
engine::GameObject* Node(const std::string& name, engine::GameObject* parent, const engine::Vector3& position,
                         const engine::Vector3& euler = {0, 0, 0});
// A drawn primitive under parent: local position, scale, colour and rotation in degrees.
engine::GameObject* Shape(const std::string& name, engine::GameObject* parent, Primitive primitive,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& colour, const engine::Vector3& euler = {0, 0, 0},
                          engine::ShaderKind kind = engine::ShaderKind::Opaque);

}  // namespace content::robot
