/*
 * Carries out the calls made on a tween handle. The setters look the handle up in the pool, change
 * fields of the record found there and return the handle for chaining; an ended or empty handle
 * changes nothing. The record's fields are read later, when the pool advances the tween, so calls
 * before the first update shape the whole run. Kill goes to the pool instead, because ending a
 * tween may have to write values and run callbacks.
 */
#include "engine/tween/tween.h"

#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/tween/tween_pool.h"

namespace engine {
namespace {

// Find turns down stale handles; the extra live() test hides records that have ended but still
// wait in the pool to be reclaimed.
TweenRecord* Live(const Tween& t) {
    TweenRecord* r = TweenPool::Get().Find(t);
    return r && r->live() ? r : nullptr;
}

// Callbacks cannot be swapped while they may be running: the running one would be destroyed under itself.
bool CanSetCallback(const TweenRecord& r) {
    if (!r.busy) return true;
    Debug::LogWarning("Tween: a callback cannot be replaced from inside the tween's own update; ignored");
    return false;
}

// Timing of a nested tween belongs to its sequence, whose length was fixed from it.
bool CanRetime(const TweenRecord& r, const char* what) {
    if (!r.nested) return true;
    Debug::LogWarningf("Tween: {} of a tween inside a sequence was ignored", what);
    return false;
}

}  // namespace

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenRecord* r = Live(*this)) {
        r->ease = ease;
        r->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Live(*this); r && CanRetime(*r, "SetDelay")) {
        // Written as a negated comparison so that NaN is caught along with negative values.
        if (!(seconds >= 0.f)) {
            Debug::LogWarningf("Tween: delay {} is not a length of time; no delay", seconds);
            seconds = 0.f;
        }
        r->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetLatePhase(bool late) {
    if (TweenRecord* r = Live(*this)) r->late = late;
    return *this;
}

Tween& Tween::SetUpdateUnscaled(bool unscaled) {
    if (TweenRecord* r = Live(*this)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* r = Live(*this)) {
        // ReadStart adds the offset to the end value once, at the first update, so the flag is not
        // looked at again after that.
        if (r->started)
            Debug::LogWarning("Tween: SetRelative after the first update has no effect");
        else
            r->relative = relative;
    }
    return *this;
}

Tween& Tween::SetId(const void* id) {
    if (TweenRecord* r = Live(*this)) r->id = id;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenRecord* r = Live(*this)) {
        r->id = target;
        // An empty weak_ptr also reports expired(), so this flag is what tells "no target" from
        // "target destroyed".
        r->hasTarget = target != nullptr;
        r->targetAlive =
            target ? std::weak_ptr<const char>(target->aliveToken()) : std::weak_ptr<const char>();
    }
    return *this;
}

Tween& Tween::SetLink(const Object* owner) {
    if (TweenRecord* r = Live(*this)) {
        // The link leaves the id alone, unlike SetTarget, and needs its own flag for the same
        // reason.
        r->hasLink = owner != nullptr;
        r->linkAlive = owner ? std::weak_ptr<const char>(owner->aliveToken()) : std::weak_ptr<const char>();
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (TweenRecord* r = Live(*this); r && CanSetCallback(*r)) r->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenRecord* r = Live(*this); r && CanSetCallback(*r)) r->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenRecord* r = Live(*this); r && CanSetCallback(*r)) r->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    TweenPool::Get().Finish(*this, complete);
}

void Tween::Pause() {
    if (TweenRecord* r = Live(*this); r && CanRetime(*r, "Pause")) r->paused = true;
}

void Tween::Play() {
    if (TweenRecord* r = Live(*this)) r->paused = false;
}

bool Tween::IsActive() const {
    return Live(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Live(*this);
    return r && !r->paused;
}

// For a sequence this is the latest end among the items added so far, so it can grow while the
// sequence is being built.
float Tween::Duration() const {
    const TweenRecord* r = Live(*this);
    return r ? r->duration : 0.f;
}

float Tween::Elapsed() const {
    const TweenRecord* r = Live(*this);
    return r ? static_cast<float>(r->elapsed) : 0.f;
}

}  // namespace engine
