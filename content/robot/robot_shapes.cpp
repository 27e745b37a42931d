/*
 * Creates the nodes and coloured primitives that the robot's body, suits and effects are made of.
 * Shape builds on Node and takes its mesh and material from process-wide stores, so pieces of the
 * same form and colour share both.
 */
#include "content/robot/robot_shapes.h"

#include <map>
#include <tuple>

#include "engine/render_state/mesh_renderer.h"

namespace content::robot {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The first call creates all four meshes, whichever one was asked for. A value outside the enum
// falls back to the box.
engine::MeshPtr PrimitiveMesh(Primitive primitive) {
    static const engine::MeshPtr box = engine::Mesh::Box();
    static const engine::MeshPtr sphere = engine::Mesh::Sphere();
    static const engine::MeshPtr cylinder = engine::Mesh::Cylinder();
    static const engine::MeshPtr cone = engine::Mesh::Cone();
    switch (primitive) {
        case Primitive::Box:
            return box;
        case Primitive::Sphere:
            return sphere;
        case Primitive::Cylinder:
            return cylinder;
        case Primitive::Cone:
            return cone;
    }
    return box;
}

// The key compares the colour's floats exactly, so even a tiny difference makes a new material. A
// later change to a returned material shows on all shapes that share it.
engine::MaterialPtr ColourMaterial(const Color& colour, engine::ShaderKind kind) {
    using Key = std::tuple<float, float, float, float, int>;
    static std::map<Key, engine::MaterialPtr> cache;
    Key key{colour.r, colour.g, colour.b, colour.a, static_cast<int>(kind)};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto material = engine::Material::Create("Robot", kind, colour);
    cache.emplace(key, material);
    return material;
}

// A null parent makes a root object. The position is set after parenting, since it is local to the
// parent.
GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& euler) {
    GameObject* node = GameObject::Create(name, parent ? parent->transform() : nullptr);
    node->transform()->SetLocalPosition(position);
    node->transform()->SetLocalEulerAngles(euler);
    return node;
}

GameObject* Shape(const std::string& name, GameObject* parent, Primitive primitive, const Vector3& position,
                  const Vector3& scale, const Color& colour, const Vector3& euler, engine::ShaderKind kind) {
    GameObject* shape = Node(name, parent, position, euler);
    // The scale would pass on to children of this object, so anything that carries other parts
    // should be a Node instead.
    shape->transform()->SetLocalScale(scale);
    auto* renderer = shape->AddComponent<engine::MeshRenderer>();
    renderer->mesh = PrimitiveMesh(primitive);
    renderer->SetSharedMaterial(ColourMaterial(colour, kind));
    return shape;
}

}  // namespace content::robot
