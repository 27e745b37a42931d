/*
 * Builds tweens as records in the shared TweenPool: a helper creates a record of the wanted kind,
 * looks it up through its handle, fills in the end value and options, and returns the handle.
 * Transform tweens all pass through Make, which deals with a null target; the helpers layered on
 * it depend on Find giving null for the empty handle it then returns. Floats, vectors, colours,
 * material properties and UI elements share the Value kind, whose getter and setter convert to and
 * from Vector4. No start value is read here, since getters are only stored.
 */
#include "engine/tween/tweens.h"

#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_pool.h"
#include "engine/ui/image.h"

namespace engine::tween {
namespace {

// A transform tween: the transform is its id and its life.
Tween Make(TweenKind kind, Transform* target, float duration, const char* operation) {
    // A null target creates nothing in the pool, so callers must test the result of Find before
    // writing to the record. The operation string makes the log name the public function instead
    // of this helper.
    if (!target) {
        Debug::LogErrorf("tween::{}: the target transform is null; no tween was made", operation);
        return Tween();
    }
    TweenPool& pool = TweenPool::Get();
    Tween t = pool.Create(kind, duration);
    // SetTarget supplies the id and the lifetime. The raw pointer stored next is valid only while
    // that lifetime holds, so both must refer to the same transform.
    t.SetTarget(target);
    pool.Find(t)->transform = target;
    return t;
}

Tween MakeVector(TweenKind kind, Transform* target, const Vector3& end, float duration,
                 const char* operation) {
    Tween t = Make(kind, target, duration, operation);
    if (TweenRecord* r = TweenPool::Get().Find(t)) r->to = Vector4(end);
    return t;
}

// The end value goes into to.x whichever axis is animated, and axis says where it applies. MoveY
// to 5 stores axis 1 and to.x 5, leaving to.y alone.
Tween MakeAxis(TweenKind kind, Transform* target, int axis, float end, float duration,
               const char* operation) {
    Tween t = Make(kind, target, duration, operation);
    if (TweenRecord* r = TweenPool::Get().Find(t)) {
        r->axis = static_cast<uint8_t>(axis);
        r->to.x = end;
    }
    return t;
}

// Keeps the end in two forms: MakeVector stores the raw Euler angles in to, and qTo holds the same
// end as a quaternion. A quaternion cannot express extra turns, so a yaw of 372.5 has the
// orientation of 12.5 in qTo while to still says 372.5.
Tween MakeRotate(TweenKind kind, Transform* target, const Vector3& endEuler, float duration, RotateMode mode,
                 const char* operation) {
    Tween t = MakeVector(kind, target, endEuler, duration, operation);
    if (TweenRecord* r = TweenPool::Get().Find(t)) {
        r->rotateMode = mode;
        r->qTo = Quaternion::Euler(endEuler);
    }
    return t;
}

Tween MakeJump(TweenKind kind, Transform* target, const Vector3& end, float jumpPower, int numJumps,
               float duration, const char* operation) {
    // A count of 0 or -2 becomes 1, so the record holds at least one hop. This check comes before
    // the target is tested, so a null target with a bad count logs both messages.
    if (numJumps < 1) {
        Debug::LogWarningf("tween::{}: {} jumps is not a count of hops; one hop is made", operation,
                           numJumps);
        numJumps = 1;
    }
    Tween t = MakeVector(kind, target, end, duration, operation);
    if (TweenRecord* r = TweenPool::Get().Find(t)) {
        r->jumpPower = jumpPower;
        r->jumps = numJumps;
    }
    return t;
}

// Sets neither id nor lifetime, so a caller whose accessors hold raw pointers must add a target
// itself. Find is used unchecked because the handle has just been created; callers reject bad
// arguments before coming here.
Tween MakeValue(std::function<Vector4()> get, std::function<void(const Vector4&)> set, const Vector4& end,
                float duration) {
    TweenPool& pool = TweenPool::Get();
    Tween t = pool.Create(TweenKind::Value, duration);
    TweenRecord* r = pool.Find(t);
    r->get = std::move(get);
    r->set = std::move(set);
    r->to = end;
    return t;
}

}  // namespace

Tween Move(Transform* target, const Vector3& end, float duration) {
    return MakeVector(TweenKind::Position, target, end, duration, "Move");
}
Tween LocalMove(Transform* target, const Vector3& end, float duration) {
    return MakeVector(TweenKind::LocalPosition, target, end, duration, "LocalMove");
}
// In the single-axis functions 0, 1 and 2 select x, y and z. The final string is used only in log
// messages.
Tween MoveX(Transform* target, float end, float duration) {
    return MakeAxis(TweenKind::PositionAxis, target, 0, end, duration, "MoveX");
}
Tween MoveY(Transform* target, float end, float duration) {
    return MakeAxis(TweenKind::PositionAxis, target, 1, end, duration, "MoveY");
}
Tween MoveZ(Transform* target, float end, float duration) {
    return MakeAxis(TweenKind::PositionAxis, target, 2, end, duration, "MoveZ");
}
Tween LocalMoveX(Transform* target, float end, float duration) {
    return MakeAxis(TweenKind::LocalPositionAxis, target, 0, end, duration, "LocalMoveX");
}
Tween LocalMoveY(Transform* target, float end, float duration) {
    return MakeAxis(TweenKind::LocalPositionAxis, target, 1, end, duration, "LocalMoveY");
}
Tween LocalMoveZ(Transform* target, float end, float duration) {
    return MakeAxis(TweenKind::LocalPositionAxis, target, 2, end, duration, "LocalMoveZ");
}

Tween Scale(Transform* target, const Vector3& end, float duration) {
    return MakeVector(TweenKind::LocalScale, target, end, duration, "Scale");
}
// Makes one LocalScale record rather than three axis records: an end of 2 becomes (2, 2, 2).
Tween Scale(Transform* target, float end, float duration) {
    return MakeVector(TweenKind::LocalScale, target, Vector3(end, end, end), duration, "Scale");
}
Tween ScaleX(Transform* target, float end, float duration) {
    return MakeAxis(TweenKind::LocalScaleAxis, target, 0, end, duration, "ScaleX");
}
Tween ScaleY(Transform* target, float end, float duration) {
    return MakeAxis(TweenKind::LocalScaleAxis, target, 1, end, duration, "ScaleY");
}
Tween ScaleZ(Transform* target, float end, float duration) {
    return MakeAxis(TweenKind::LocalScaleAxis, target, 2, end, duration, "ScaleZ");
}

Tween Rotate(Transform* target, const Vector3& endEuler, float duration, RotateMode mode) {
    return MakeRotate(TweenKind::Rotation, target, endEuler, duration, mode, "Rotate");
}
Tween LocalRotate(Transform* target, const Vector3& endEuler, float duration, RotateMode mode) {
    return MakeRotate(TweenKind::LocalRotation, target, endEuler, duration, mode, "LocalRotate");
}

Tween Jump(Transform* target, const Vector3& end, float jumpPower, int numJumps, float duration) {
    return MakeJump(TweenKind::Jump, target, end, jumpPower, numJumps, duration, "Jump");
}
Tween LocalJump(Transform* target, const Vector3& end, float jumpPower, int numJumps, float duration) {
    return MakeJump(TweenKind::LocalJump, target, end, jumpPower, numJumps, duration, "LocalJump");
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    // Calling an empty std::function throws, and that would happen in a later update, far from the
    // mistake. Testing both here reports it at the call that caused it.
    if (!getter || !setter) {
        Debug::LogError("tween::To: the getter or the setter is empty; no tween was made");
        return Tween();
    }
    // The float travels in x with the other components at zero: an end of 3 is stored as (3, 0, 0,
    // 0), and the setter is given only v.x.
    return MakeValue([get = std::move(getter)] { return Vector4(get(), 0.f, 0.f, 0.f); },
                     [set = std::move(setter)](const Vector4& v) { set(v.x); }, Vector4(end, 0.f, 0.f, 0.f),
                     duration);
}

Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& end,
         float duration) {
    if (!getter || !setter) {
        Debug::LogError("tween::To: the getter or the setter is empty; no tween was made");
        return Tween();
    }
    // The setter drops w, so only x, y and z reach the caller.
    return MakeValue([get = std::move(getter)] { return Vector4(get()); },
                     [set = std::move(setter)](const Vector4& v) { set(Vector3(v.x, v.y, v.z)); },
                     Vector4(end), duration);
}

Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
         float duration) {
    if (!getter || !setter) {
        Debug::LogError("tween::To: the getter or the setter is empty; no tween was made");
        return Tween();
    }
    return MakeValue(
        [get = std::move(getter)] {
            // Holding the result in a local means the caller's getter runs once per read, not once
            // for each channel.
            const Color c = get();
            return Vector4(c.r, c.g, c.b, c.a);
        },
        [set = std::move(setter)](const Vector4& v) { set(Color(v.x, v.y, v.z, v.w)); },
        Vector4(end.r, end.g, end.b, end.a), duration);
}

Tween MaterialFloat(const MaterialPtr& material, std::string property, float end, float duration) {
    if (!material) {
        Debug::LogErrorf("tween::MaterialFloat: the material for \"{}\" is null; no tween was made",
                         property);
        return Tween();
    }
    Material* m = material.get();  // used only while the liveness check below holds
    // The lambdas capture the raw pointer and their own copy of the property name. Capturing the
    // MaterialPtr instead would keep the material alive for as long as the tween exists, so its
    // release could never end the tween.
    Tween t = MakeValue([m, property] { return Vector4(m->GetFloat(property), 0.f, 0.f, 0.f); },
                        [m, property](const Vector4& v) { m->SetFloat(property, v.x); },
                        Vector4(end, 0.f, 0.f, 0.f), duration);
    TweenRecord* r = TweenPool::Get().Find(t);
    // Id and lifetime are written directly into the record here, not through SetTarget. The id is
    // the Material's own address, which is what material.get() returns to a caller of Kill.
    r->id = m;
    r->hasTarget = true;
    // Shares the material's ownership count without owning it: expires when the material is freed.
    r->targetAlive = std::shared_ptr<const char>(material, reinterpret_cast<const char*>(m));
    return t;
}

Tween FillAmount(Image* image, float end, float duration) {
    if (!image) {
        Debug::LogError("tween::FillAmount: the image is null; no tween was made");
        return Tween();
    }
    // Captured raw: the tween ends before its first call once the image is destroyed.
    return MakeValue([image] { return Vector4(image->fillAmount(), 0.f, 0.f, 0.f); },
                     [image](const Vector4& v) { image->SetFillAmount(v.x); }, Vector4(end, 0.f, 0.f, 0.f),
                     duration)
        .SetTarget(image);
}

Tween GraphicColor(Graphic* graphic, const Color& end, float duration) {
    if (!graphic) {
        Debug::LogError("tween::GraphicColor: the graphic is null; no tween was made");
        return Tween();
    }
    return MakeValue(
               [graphic] {
                   // A reference is enough because color is a field of the graphic, so reading
                   // four channels calls no user code.
                   const Color& c = graphic->color;
                   return Vector4(c.r, c.g, c.b, c.a);
               },
               [graphic](const Vector4& v) { graphic->color = Color(v.x, v.y, v.z, v.w); },
               Vector4(end.r, end.g, end.b, end.a), duration)
        .SetTarget(graphic);
}

TweenSequence Sequence() {
    return TweenPool::Get().CreateSequence();
}

int Kill(const void* id, bool complete) {
    return TweenPool::Get().KillById(id, complete);
}

// Overload resolution prefers a base-class pointer to const void*, so a pointer to a complete type
// derived from Object arrives here and is matched by its Object address. If the type is only
// forward declared, the void overload is chosen and the pointer's own address is compared.
int Kill(const Object* target, bool complete) {
    return TweenPool::Get().KillById(static_cast<const void*>(target), complete);
}

int KillAll(bool complete) {
    return TweenPool::Get().KillAll(complete);
}

int ActiveCount() {
    return TweenPool::Get().ActiveCount();
}

}  // namespace engine::tween
