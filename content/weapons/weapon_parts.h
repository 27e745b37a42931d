#pragma once
// Building blocks of the weapon model templates: the model root with its data, collider and body, the
// muzzle, the flash, boost points and the pivoted reach arm.
#include <initializer_list>
#include <string>

#include "content/robot/robot_shapes.h"
#include "engine/core/core.h"
#include "game/combat/bullet_view.h"
#include "game/combat/gun_view.h"

namespace content::weapons {

// The model root: its GunView, a kinematic body without gravity and a trigger collider of the given size
// on casing (the body shape), made solid only when a dead robot drops the model.
game::GunView* BeginModel(engine::GameObject* root, engine::GameObject* casing, const engine::Vector3& size);
// A muzzle node at position, looking along the model's forward (+z).
engine::Transform* Muzzle(const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& euler = {0, 0, 0});
// The muzzle flash: a short burst in colour at the muzzle.
void AddFlash(game::GunView& view, const engine::Color& colour);
// A boost point at position, facing forward turned by euler (degrees).
void AddBoostPoint(game::GunView& view, const engine::Vector3& position,
                   const engine::Vector3& euler = {0, 0, 0});
// A projectile object under parent: tagged for the pool, a trigger sphere of radius, a kinematic body
// without gravity until launched, inactive in the model. Its look, renderer and trail are the caller's.
game::BulletView* MakeProjectile(const std::string& name, const char* tag, engine::GameObject* parent,
                                 const engine::Vector3& position, float radius);
// One piece of a merged shape: a primitive at a local position, scale and rotation in degrees.
struct Piece {
    content::robot::Primitive primitive;
    engine::Vector3 position;
    engine::Vector3 scale;
    engine::Vector3 euler{0, 0, 0};
};
// A drawn shape of one colour made of several primitives in one mesh, so that one renderer shows or hides
// all of it (a projectile hides its one renderer on impact).
engine::GameObject* MergedShape(const std::string& name, engine::GameObject* parent,
                                std::initializer_list<Piece> pieces, const engine::Color& colour,
                                engine::ShaderKind kind = engine::ShaderKind::Opaque);
// The reach weapons' arm: a node at the muzzle whose child spans local z from 0 to 1, so that the node's
// local z scale is the arm's length; shown only while thrown (rest scale 0.1).
engine::GameObject* ReachArm(engine::GameObject* muzzle, const engine::Color& colour, float thickness);

}  // namespace content::weapons
