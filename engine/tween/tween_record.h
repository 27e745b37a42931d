#pragma once
// Internal to the tween library: one pooled tween (or sequence) and what it animates.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

// What a record writes each update.
enum class TweenKind : uint8_t {
    Position,           // world position
    LocalPosition,      // local position
    PositionAxis,       // one axis of the world position
    LocalPositionAxis,  // one axis of the local position
    LocalScale,         // local scale
    LocalScaleAxis,     // one axis of the local scale
    Rotation,           // world rotation
    LocalRotation,      // local rotation
    Jump,               // world position on hops
    LocalJump,          // local position on hops
    Value,              // any value through a getter and a setter
    Sequence,           // a timeline of other records
};

enum class TweenState : uint8_t {
    Free,     // in the free list
    Waiting,  // made, not yet past its delay
    Running,  // start value read
    Done,     // completed
    Killed,   // ended without completing (or its target died)
};

// One entry of a sequence's timeline: a nested record or a callback.
struct SequenceItem {
    float at = 0;                    // seconds from the start of the sequence
    uint32_t child = UINT32_MAX;     // nested record, or UINT32_MAX for a callback
    std::function<void()> callback;  // when child is UINT32_MAX
    bool fired = false;              // the callback ran
};

struct TweenRecord {
    uint32_t generation = 0;  // bumped at every free, so old handles go stale
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Value;
    Ease ease = kDefaultEase;
    RotateMode rotateMode = RotateMode::Fast;
    uint8_t axis = 0;  // for the single-axis kinds
    bool late = false;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    bool started = false;            // the start value has been read
    bool nested = false;             // owned by a sequence
    bool busy = false;               // inside its own update (callbacks may run)
    bool completeRequested = false;  // Complete() called while busy
    bool hasTarget = false;
    bool hasLink = false;

    float overshoot = kDefaultOvershoot;
    float duration = 0;  // seconds, delay excluded
    float delay = 0;
    double elapsed = 0;               // seconds advanced, delay included
    uint64_t skipFrame = UINT64_MAX;  // made during a tween pass of this frame: first update next frame
    const void* id = nullptr;         // what tween::Kill(id) matches

    Transform* transform = nullptr;  // valid while targetAlive holds
    std::weak_ptr<const char> targetAlive;
    std::weak_ptr<const char> linkAlive;

    Vector4 from;  // start value (positions, scales, Euler angles, floats, colours)
    Vector4 to;    // end value
    Quaternion qFrom;
    Quaternion qTo;
    float jumpPower = 0;
    int jumps = 1;

    std::function<Vector4()> get;  // Value kind
    std::function<void(const Vector4&)> set;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    std::vector<SequenceItem> items;  // Sequence kind, ordered by start time
    float lastAppendAt = 0;           // where Join places the next tween
    float sequenceTime = 0;           // timeline position reached (never goes back)

    bool live() const { return state == TweenState::Waiting || state == TweenState::Running; }
};

}  // namespace engine
