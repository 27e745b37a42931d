/*
 * Holds the shared unit meshes and attaches them to objects. The meshes live in function statics,
 * built on the first call, while AddShape makes a new material each time, so recolouring one
 * object leaves others alone.
 */
#include "content/procedural/shapes.h"

#include "engine/render_state/mesh_renderer.h"

namespace content {

const engine::MeshPtr& UnitBox() {
    static const engine::MeshPtr box = engine::Mesh::Box();
    return box;
}

const engine::MeshPtr& UnitCylinder() {
    static const engine::MeshPtr cylinder = engine::Mesh::Cylinder(48);
    return cylinder;
}

void AddShape(engine::GameObject* obj, const engine::MeshPtr& mesh, const engine::Color& color) {
    auto* renderer = obj->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(engine::Material::Create(obj->name, engine::ShaderKind::Opaque, color));
}

}  // namespace content
