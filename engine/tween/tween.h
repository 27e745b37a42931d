#pragma once
// Handle to a running tween. Handles are small values: copy them freely; a handle whose tween has ended
// (completed, killed, or its target destroyed) tests inactive and ignores every call.
//
// Timing contract: end values are fixed when the tween is made; the start value is read at the tween's first
// update after its delay; tweens advance on scaled time in the tween phase of the frame (or the late phase);
// the completion callback runs in the update in which progress reaches 1, after the end value is written.
#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class Object;

// How a rotate tween travels to its end angles.
enum class RotateMode {
    Fast,           // shortest arc to the end rotation (never more than 180 degrees)
    FastBeyond360,  // Euler angles interpolated as given, so 0 to 720 turns twice
    WorldAxisAdd,   // the end angles are added to the start rotation about world axes
    LocalAxisAdd,   // the end angles are added to the start rotation about its own axes
};

class Tween {
public:
    // An empty handle: inactive.
    Tween() = default;

    // Shapes progress; overshoot is used by the back eases. The default ease is out-quad.
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // Seconds to wait before the first update; the start value is read when the wait ends.
    Tween& SetDelay(float seconds);
    // Advances in the late tween phase (after OnLateUpdate) instead of the normal one.
    Tween& SetLatePhase(bool late = true);
    // Counts unscaled seconds, so time scale changes do not touch it.
    Tween& SetUpdateUnscaled(bool unscaled = true);
    // The end value is an offset added to the start value read at the first update.
    Tween& SetRelative(bool relative = true);
    // Identifies the tween for tween::Kill(id); a null id clears it.
    Tween& SetId(const void* id);
    // Ties the tween to an object: it is the tween's id, and its destruction ends the tween silently.
    Tween& SetTarget(const Object* target);
    // Ties the tween's life to another object too (e.g. the component whose callbacks it calls).
    Tween& SetLink(const Object* owner);

    // Called once, at the first update after the delay (after the start value is read).
    Tween& OnStart(std::function<void()> fn);
    // Called after every update that wrote a value.
    Tween& OnUpdate(std::function<void()> fn);
    // Called once, after the end value is written.
    Tween& OnComplete(std::function<void()> fn);

    // Ends the tween. With complete, the end value is written and OnComplete runs first (unless the target
    // is gone). Safe inside any tween callback; nested tweens are controlled by their sequence.
    void Kill(bool complete = false);
    // Jumps to the end: same as Kill(true).
    void Complete() { Kill(true); }
    // Stops advancing until Play; a paused tween stays active.
    void Pause();
    void Play();

    // True until the tween completes, is killed or its target is destroyed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds of the tween itself (delay excluded); 0 for an inactive handle.
    float Duration() const;
    // Seconds advanced so far, delay included; 0 for an inactive handle.
    float Elapsed() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }

protected:
    friend class TweenPool;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    uint32_t index_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

}  // namespace engine
