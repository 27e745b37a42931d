#pragma once
// Tween operations. Each makes a tween that starts at its first update (the next tween pass; next frame when
// made inside a tween callback) and returns its handle:
//   tween::Move(transform(), target, 0.5f).SetEase(Ease::OutBack, 3.f).OnComplete([this] { Land(); });
// Transform tweens use the transform as their id (tween::Kill(transform())) and end silently when it is
// destroyed. A null transform is logged and gives an inactive handle.
#include <functional>
#include <string>

#include "engine/math/math.h"
#include "engine/render_state/material.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"

namespace engine {

class Graphic;
class Image;
class Object;
class Transform;

namespace tween {

// World position to end in duration seconds.
Tween Move(Transform* target, const Vector3& end, float duration);
// Local position to end.
Tween LocalMove(Transform* target, const Vector3& end, float duration);
// One axis of the world position; the other axes stay free for other code and tweens.
Tween MoveX(Transform* target, float end, float duration);
Tween MoveY(Transform* target, float end, float duration);
Tween MoveZ(Transform* target, float end, float duration);
// One axis of the local position.
Tween LocalMoveX(Transform* target, float end, float duration);
Tween LocalMoveY(Transform* target, float end, float duration);
Tween LocalMoveZ(Transform* target, float end, float duration);

// Local scale to end (a float scales all three axes alike).
Tween Scale(Transform* target, const Vector3& end, float duration);
Tween Scale(Transform* target, float end, float duration);
// One axis of the local scale.
Tween ScaleX(Transform* target, float end, float duration);
Tween ScaleY(Transform* target, float end, float duration);
Tween ScaleZ(Transform* target, float end, float duration);

// World rotation to the Euler angles endEuler (degrees). Fast takes the shortest arc to the end rotation, so
// a yaw of 350 tweened to 372.5 turns +22.5 degrees.
Tween Rotate(Transform* target, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Local rotation to endEuler.
Tween LocalRotate(Transform* target, const Vector3& endEuler, float duration,
                  RotateMode mode = RotateMode::Fast);

// World position to end along numJumps hops of height jumpPower above the straight path. The ease shapes
// the whole flight (default out-quad).
Tween Jump(Transform* target, const Vector3& end, float jumpPower, int numJumps, float duration);
// Same in local space.
Tween LocalJump(Transform* target, const Vector3& end, float jumpPower, int numJumps, float duration);

// Any value through a getter (read at the first update) and a setter (called every update). Such a tween
// has no target: give it one with SetTarget (id and lifetime) or SetLink if what the setter writes can die.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& end,
         float duration);
Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
         float duration);

// Material float property (e.g. "_clip") to end. The material's address is the tween's id
// (tween::Kill(material.get())); the tween ends silently once the material is freed. A null material is
// logged and gives an inactive handle.
Tween MaterialFloat(const MaterialPtr& material, std::string property, float end, float duration);

// Fill amount of a UI image to end (0..1). UI tweens use the element as id and end silently with it.
Tween FillAmount(Image* image, float end, float duration);
// Colour of a UI graphic (image, text) to end, alpha included.
Tween GraphicColor(Graphic* graphic, const Color& end, float duration);

// An empty sequence to fill with Append, Join, Insert and callbacks before its first update.
TweenSequence Sequence();

// Ends every tween whose id is id (a transform, a material, or any pointer given to SetId/SetTarget);
// with complete each writes its end value and runs OnComplete. Returns how many ended.
int Kill(const void* id, bool complete = false);
// Same for an object target (matches SetTarget even when the object's address differs from its Object base).
int Kill(const Object* target, bool complete = false);
// Ends every tween.
int KillAll(bool complete = false);
// Tweens (top-level ones, sequences counting once) still waiting or running.
int ActiveCount();

}  // namespace tween
}  // namespace engine
