/*
 * Builds routines that animate one property of an object over several frames. Most operations hand
 * Stepped a begin function, which captures the start values and returns a writer; Stepped then
 * advances the progress, calls the writer and waits a frame until the progress reaches 1 or the
 * target is gone. RotateAlways, DoShake and the GameObject form of ChangeColor run their own
 * loops, and RotateAgainstTarget is a single immediate step. Progress and start values live inside
 * each routine, so two routines animating the same property of one object overwrite each other.
 */
#include "game/foundation/actions.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/particles/particle_system.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/noise.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mathf;
using engine::Quaternion;
using engine::Ref;
using engine::Routine;
using engine::Time;
using engine::Vector3;

// Writes the animated property for progress t (not clamped: t may pass 1 on the last step).
using Writer = std::function<void(float t)>;

// Both clocks step once per rendered frame and differ only in the step size. With a fixed step of
// 0.02 and a duration of 1, Fixed takes about 50 frames at any frame rate.
enum class Clock { Frame, Fixed };

// The progress after one more step. A duration of 0 or less (or not a number) ends at once, so that
// neither 0/0 nor a negative duration can hold a routine for ever.
float Advance(float t, float step, float duration) {
    return duration > 0 ? t + step / duration : 1.f;
}

// The common frame step: `begin` captures the start values at the first step (inside the start call) and
// returns the writer; every step advances the progress and writes; the step that reaches 1 is the last.
Routine Stepped(Ref<engine::Object> target, float duration, std::function<Writer()> begin,
                Clock clock = Clock::Frame) {
    if (!target) co_return;
    // Runs only after the target check, so the begin functions may dereference their target
    // without testing it.
    const Writer write = begin();
    float t = 0;
    while (true) {
        // With steps of 0.3 and a duration of 1 the progress runs 0.3, 0.6, 0.9, 1.2, so the last
        // write can receive a value above 1.
        t = Advance(t, clock == Clock::Fixed ? Time::fixedDeltaTime : Time::deltaTime, duration);
        write(t);
        co_await engine::NextFrame();
        // The target may be destroyed during the wait, so it is tested again before the next
        // write.
        if (t >= 1 || !target) co_return;
    }
}

// The start colour with only its alpha moved towards aValue.
Color Faded(const Color& start, float aValue, float t) {
    // Fading from alpha 1 to 0.7 gives 0.85 at half progress.
    Color c = start;
    c.a = Mathf::Lerp(start.a, aValue, t);
    return c;
}

Routine MoveLocal(Ref<engine::Transform> trans, Vector3 position, float duration, Clock clock) {
    return Stepped(
        trans, duration,
        [trans, position]() -> Writer {
            const Vector3 start = trans->localPosition();
            return [trans, start, position](float t) {
                trans->SetLocalPosition(Vector3::Lerp(start, position, t));
            };
        },
        clock);
}

// A null object becomes an empty reference, on which Stepped ends at once, so the callers need no
// check of their own.
Ref<engine::Transform> TransformOf(const Ref<GameObject>& obj) {
    return obj ? Ref<engine::Transform>(obj->transform()) : Ref<engine::Transform>();
}

}  // namespace

Routine Actions::MoveWithFixedTime(Ref<GameObject> obj, Vector3 position, float duration) {
    return MoveLocal(TransformOf(obj), position, duration, Clock::Fixed);
}

Routine Actions::Move(Ref<GameObject> obj, Vector3 position, float duration) {
    return MoveLocal(TransformOf(obj), position, duration, Clock::Frame);
}

Routine Actions::Move(Ref<engine::Transform> trans, Vector3 position, float duration) {
    return MoveLocal(trans, position, duration, Clock::Frame);
}

Routine Actions::FadeTo(Ref<GameObject> obj, float aValue, float aTime) {
    return Stepped(obj, aTime, [obj, aValue]() -> Writer {
        auto* renderer = obj->GetComponent<engine::SpriteRenderer>();
        // Without a sprite renderer at the first step the start colour is white, and a renderer
        // added later is painted with that white.
        const Color start = renderer ? renderer->color : Color::white();
        return [obj, start, aValue](float t) {
            // Looked up again because the renderer can be removed or replaced while the object
            // lives on.
            if (auto* r = obj->GetComponent<engine::SpriteRenderer>()) r->color = Faded(start, aValue, t);
        };
    });
}

Routine Actions::FadeTo(Ref<engine::MeshRenderer> mr, float aValue, float aTime) {
    return Stepped(mr, aTime, [mr, aValue]() -> Writer {
        const Color start = mr->material()->color;
        return [mr, start, aValue](float t) { mr->material()->color = Faded(start, aValue, t); };
    });
}

Routine Actions::FadeTo(Ref<engine::SpriteRenderer> sr, float aValue, float aTime) {
    return Stepped(sr, aTime, [sr, aValue]() -> Writer {
        const Color start = sr->color;
        return [sr, start, aValue](float t) { sr->color = Faded(start, aValue, t); };
    });
}

Routine Actions::FadeTo(Ref<engine::ParticleSystem> obj, float aValue, float aTime) {
    return Stepped(obj, aTime, [obj, aValue]() -> Writer {
        const Color start = obj->main.startColor.color();
        return [obj, start, aValue](float t) { obj->main.startColor = Faded(start, aValue, t); };
    });
}

Routine Actions::FadeTo(Ref<engine::Text> text, float aValue, float duration) {
    return Stepped(text, duration, [text, aValue]() -> Writer {
        const Color start = text->color;
        return [text, start, aValue](float t) { text->color = Faded(start, aValue, t); };
    });
}

Routine Actions::FadeTo(Ref<engine::Image> image, float aValue, float duration) {
    return Stepped(image, duration, [image, aValue]() -> Writer {
        const Color start = image->color;
        return [image, start, aValue](float t) { image->color = Faded(start, aValue, t); };
    });
}

Routine Actions::ZoomTo(Ref<GameObject> obj, Vector3 scale, float duration) {
    return Stepped(obj, duration, [obj, scale]() -> Writer {
        const Vector3 start = obj->transform()->localScale();
        return
            [obj, start, scale](float t) { obj->transform()->SetLocalScale(Vector3::Lerp(start, scale, t)); };
    });
}

Routine Actions::ChangeColor(Ref<engine::Image> g, Color targetColor, float duration) {
    return Stepped(g, duration, [g, targetColor]() -> Writer {
        // Blends from the current colour, not a captured one, so the steps compound: progress
        // 0.25, 0.5, 0.75 and 1 leaves 75%, 37.5%, about 9.4% and 0% of the original distance. A
        // colour written by other code in between is blended in too.
        return [g, targetColor](float t) { g->color = Color::Lerp(g->color, targetColor, t); };
    });
}

Routine Actions::ChangeColor(Ref<GameObject> obj, Color targetColor, float aTime) {
    if (!obj) co_return;
    float t = 0;
    if (auto* r = obj->GetComponent<engine::SpriteRenderer>())
        r->color = Color::Lerp(r->color, targetColor, t);
    co_await engine::NextFrame();
    while (obj) {
        t = Advance(t, Time::deltaTime, aTime);
        // Progress is tested before the write, unlike in Stepped. With steps of 0.25 the last
        // blend is at 0.75, which leaves about 9.4% of the distance to the target colour.
        if (t >= 1) co_return;
        if (auto* r = obj->GetComponent<engine::SpriteRenderer>())
            r->color = Color::Lerp(r->color, targetColor, t);
        co_await engine::NextFrame();
    }
}

Routine Actions::RotateTo(Ref<GameObject> obj, Vector3 target, float duration) {
    return Stepped(obj, duration, [obj, target]() -> Writer {
        const Quaternion end = Quaternion::Euler(target);
        return [obj, end](float t) {
            engine::Transform* tr = obj->transform();
            // Starts from the current local rotation at each step, so the turn speeds up as it
            // goes, and the blend at progress 1 lands on the end rotation.
            tr->SetLocalRotation(Quaternion::Slerp(tr->localRotation(), end, t));
        };
    });
}

Routine Actions::RotateTo(Ref<GameObject> obj, Quaternion target, float duration) {
    return Stepped(obj, duration, [obj, target]() -> Writer {
        // This overload works on the world rotation and keeps the captured start, so it turns
        // evenly, where the Euler overload works on the local rotation and accelerates.
        const Quaternion start = obj->transform()->rotation();
        return [obj, start, target](float t) {
            obj->transform()->SetRotation(Quaternion::Slerp(start, target, t));
        };
    });
}

Routine Actions::RotateBy(Ref<GameObject> obj, Vector3 target, float duration) {
    return Stepped(obj, duration, [obj, target]() -> Writer {
        const Quaternion q = obj->transform()->rotation();
        const Quaternion end = Quaternion::Euler(q.x + target.x, q.y + target.y, q.z + target.z);
        return [obj, q, end](float t) { obj->transform()->SetRotation(Quaternion::Slerp(q, end, t)); };
    });
}

Routine Actions::RotateAlways(Ref<GameObject> g, Vector3 rotateDirection, float speed) {
    // Has no end of its own: it runs until the object is destroyed or the caller stops the
    // routine. At speed 90 a frame of 0.02 seconds turns the object by 1.8 degrees.
    while (g) {
        g->transform()->Rotate(rotateDirection, speed * Time::deltaTime, engine::Space::Self);
        co_await engine::NextFrame();
    }
}

Routine Actions::DoShake(Ref<GameObject> g, float duration, float magnitude, float shakingSpeed) {
    if (!g) co_return;
    float elapsed = 0;
    const Vector3 rest = g->transform()->localPosition();
    // A random place in the noise makes each shake follow a different path.
    const float randomStart = engine::Random::Range(-1000.f, 1000.f);
    // A duration of 0 or less skips the loop, which also keeps the division below from dividing by
    // zero.
    while (elapsed < duration) {
        elapsed += Time::deltaTime;
        const float p = elapsed / duration;
        // Stays at 1 up to half progress, then falls evenly: 0.5 at progress 0.75 and 0 at the
        // end.
        const float damper = 1 - Mathf::Clamp01(2 * p - 1);
        const float a = randomStart + p * shakingSpeed;
        // x and y sample the noise along different axes, so that they do not simply move together.
        const float x = (Util::Noise::GetNoise(a, 0, 0) * 2 - 1) * magnitude * damper;
        const float y = (Util::Noise::GetNoise(0, a, 0) * 2 - 1) * magnitude * damper;
        g->transform()->SetLocalPosition({x, y, rest.z});
        co_await engine::NextFrame();
        // The object may be gone after the wait, and both the next pass and the code after the
        // loop dereference it.
        if (!g) co_return;
    }
    engine::Transform* tr = g->transform();
    tr->SetLocalPosition(Vector3::Lerp(tr->localPosition(), rest, Mathf::Clamp01(duration)));
    co_await engine::NextFrame();
}

Routine Actions::Jump(Ref<engine::Transform> t, Vector3 startPosition, Vector3 endPosition,
                      float jumpDuration, float jumpHeight) {
    // Nothing is captured from the transform: the path runs between the two given local positions,
    // so an object standing elsewhere jumps onto it at the first step.
    return Stepped(t, jumpDuration, [t, startPosition, endPosition, jumpHeight]() -> Writer {
        return [t, startPosition, endPosition, jumpHeight](float p) {
            // The lift uses the unclamped progress, so an overshooting last step lands without a dip.
            const float lift = jumpHeight * std::max(0.f, std::sin(3.1415927f * p));
            // The lift peaks at jumpHeight at half progress and is about 0.71 of it at a quarter.
            // Past progress 1 the sine turns negative and counts as 0.
            t->SetLocalPosition(Vector3::Lerp(startPosition, endPosition, p) + Vector3(0, 1, 0) * lift);
        };
    });
}

Routine Actions::JumpTo(Ref<engine::Transform> t, Vector3 startPosition, Vector3 endPosition,
                        float jumpDuration, float jumpHeight) {
    return Jump(std::move(t), startPosition, endPosition, jumpDuration, jumpHeight);
}

void Actions::RotateAgainstTarget(GameObject* obj, GameObject* target) {
    if (!obj || !target) return;
    engine::Transform* tr = obj->transform();
    Quaternion look =
        Quaternion::LookRotation(tr->position() + target->transform()->position(), Vector3::forward());
    // With x and y cleared, only a turn about the z axis remains.
    look.x = 0;
    look.y = 0;
    // The fraction turned is 8 times the frame time, 0.16 for a frame of 0.02 seconds, so repeated
    // calls slow down as the rotation gets close.
    tr->SetRotation(Quaternion::Slerp(tr->rotation(), look, Time::deltaTime * 8));
}

}  // namespace game
