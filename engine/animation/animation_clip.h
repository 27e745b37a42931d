#pragma once
// One clip of an animator state: length, looping, timed events, keyframed bone poses and an optional
// root-motion velocity. Plain data built by content code and shared between controllers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/message.h"
#include "engine/math/math.h"

namespace engine {

// A named message sent to every component of the animator's object when the clip passes its time.
struct AnimationEvent {
    float time = 0;               // seconds into the clip, or a fraction of its length when normalizedTime
    bool normalizedTime = false;  // time is 0..1 of the clip length
    std::string functionName;     // message name, e.g. "ShootNow"
    MessageArg argument;          // none, int, float or string

    // Seconds into a clip of the given length.
    float SecondsIn(float clipLength) const { return normalizedTime ? time * clipLength : time; }
};

template <typename T>
struct Keyframe {
    float time;  // seconds into the clip
    T value;
};

// Keyframed local pose of one named transform under the animator's object.
struct BoneCurve {
    std::string bone;  // object name searched depth first under the animator, or a path "a/b"
    std::vector<Keyframe<Vector3>> positions;     // local position keys, sorted by time; empty = not driven
    std::vector<Keyframe<Quaternion>> rotations;  // local rotation keys, sorted by time; empty = not driven

    // Adds a key (kept sorted; a key at an existing time replaces it). Chainable.
    BoneCurve& Position(float time, const Vector3& localPosition);
    BoneCurve& Rotation(float time, const Quaternion& localRotation);
    BoneCurve& Euler(float time, const Vector3& localEulerDegrees) {
        return Rotation(time, Quaternion::Euler(localEulerDegrees));
    }

    // Linear (slerp for rotations) between keys, holding the first and last values outside them.
    Vector3 SamplePosition(float time) const;
    Quaternion SampleRotation(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1;   // seconds; a non-positive length is logged and read as 1
    bool loop = false;  // wraps when the state plays past its length; otherwise holds the last pose
    std::vector<AnimationEvent> events;
    std::vector<BoneCurve> curves;
    Vector3 rootMotionVelocity{0, 0, 0};  // metres per clip second in the animator's own axes
    float rootMotionAngularVelocity = 0;  // degrees per clip second about the animator's up axis

    AnimationClip() = default;
    AnimationClip(std::string name_, float length_, bool loop_)
        : name(std::move(name_)), length(length_), loop(loop_) {}

    // Adds an event at seconds into the clip (argument optional). Chainable.
    AnimationClip& AddEvent(float seconds, std::string functionName, MessageArg argument = {});
    // Adds an event at a fraction (0..1) of the clip's length.
    AnimationClip& AddEventNormalized(float fraction, std::string functionName, MessageArg argument = {});
    // The curve of a bone, created when missing. The reference is valid until the next call that adds a
    // curve.
    BoneCurve& Bone(const std::string& boneName);

    // Length used for playback: the stored length, or 1 when it is not positive.
    float safeLength() const { return length > 0 ? length : 1.f; }
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
