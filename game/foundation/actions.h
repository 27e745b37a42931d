#pragma once
// Small frame-stepped animation routines. Each operation returns a routine that does nothing until a
// component of the caller starts it:
//   co_await Actions::FadeTo(panel, 0.7f, 0.2f);   // or StartRoutine(Actions::ZoomTo(box, one, 0.3f));
// The first step runs inside the start call; then one step per frame of scaled time, interpolating
// linearly from the value captured at the first step. The step whose progress reaches 1 writes the end
// value, and the routine ends one frame later. A duration of 0 (or less) writes the end value at once.
// A routine whose target is destroyed ends quietly at its next step.
#include "engine/core/core.h"
#include "engine/math/math.h"

namespace engine {
class Image;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game {

class Actions : public engine::Behaviour {
    ENGINE_COMPONENT(Actions)
public:
    // The local position to `position`; the progress per frame is the physics step / duration, whatever
    // the frame's length.
    static engine::Routine MoveWithFixedTime(engine::Ref<engine::GameObject> obj, engine::Vector3 position,
                                             float duration);
    // The local position to `position`.
    static engine::Routine Move(engine::Ref<engine::GameObject> obj, engine::Vector3 position,
                                float duration);
    static engine::Routine Move(engine::Ref<engine::Transform> trans, engine::Vector3 position,
                                float duration);

    // Fades: only the alpha moves, from the captured alpha to aValue; red, green and blue stay as captured.
    // The object's sprite renderer (looked up at every step).
    static engine::Routine FadeTo(engine::Ref<engine::GameObject> obj, float aValue, float aTime);
    // The renderer's own material instance.
    static engine::Routine FadeTo(engine::Ref<engine::MeshRenderer> mr, float aValue, float aTime);
    static engine::Routine FadeTo(engine::Ref<engine::SpriteRenderer> sr, float aValue, float aTime);
    // The particle system's start colour.
    static engine::Routine FadeTo(engine::Ref<engine::ParticleSystem> obj, float aValue, float aTime);
    static engine::Routine FadeTo(engine::Ref<engine::Text> text, float aValue, float duration);
    static engine::Routine FadeTo(engine::Ref<engine::Image> image, float aValue, float duration);

    // The local scale to `scale` (a z of 0 goes to 0 too).
    static engine::Routine ZoomTo(engine::Ref<engine::GameObject> obj, engine::Vector3 scale, float duration);

    // The image's colour from its current value towards targetColor, ever faster; the last step writes it.
    static engine::Routine ChangeColor(engine::Ref<engine::Image> g, engine::Color targetColor,
                                       float duration);
    // The sprite renderer's colour towards targetColor; its first step writes nothing new and its last
    // write is made with the last progress below 1, so targetColor itself is never written.
    static engine::Routine ChangeColor(engine::Ref<engine::GameObject> obj, engine::Color targetColor,
                                       float aTime);

    // The local rotation from its current value towards the Euler angles `target` (degrees).
    static engine::Routine RotateTo(engine::Ref<engine::GameObject> obj, engine::Vector3 target,
                                    float duration);
    // The world rotation from the captured one to `target`.
    static engine::Routine RotateTo(engine::Ref<engine::GameObject> obj, engine::Quaternion target,
                                    float duration);
    // The world rotation from the captured q to the Euler angles (q.x, q.y, q.z) + target.
    static engine::Routine RotateBy(engine::Ref<engine::GameObject> obj, engine::Vector3 target,
                                    float duration);
    // Turns the object about rotateDirection (its own axes) by speed degrees a second until stopped.
    static engine::Routine RotateAlways(engine::Ref<engine::GameObject> g, engine::Vector3 rotateDirection,
                                        float speed);
    // Shakes the local x and y by noise around the captured position (full strength for the first half,
    // fading out), then moves back towards the rest position by clamp01(duration) and ends a frame later.
    static engine::Routine DoShake(engine::Ref<engine::GameObject> g, float duration, float magnitude,
                                   float shakingSpeed);
    // The local position from startPosition to endPosition on an arc jumpHeight high; ends on endPosition.
    static engine::Routine Jump(engine::Ref<engine::Transform> t, engine::Vector3 startPosition,
                                engine::Vector3 endPosition, float jumpDuration, float jumpHeight);
    static engine::Routine JumpTo(engine::Ref<engine::Transform> t, engine::Vector3 startPosition,
                                  engine::Vector3 endPosition, float jumpDuration, float jumpHeight);

    // One step (call it every frame): turns obj's world rotation towards the z and w of the look rotation
    // along the sum of both world positions, by frame time × 8.
    static void RotateAgainstTarget(engine::GameObject* obj, engine::GameObject* target);
};

}  // namespace game
