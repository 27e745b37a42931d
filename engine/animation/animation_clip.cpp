/*
 * Stores keyframes and events, and samples a bone's local pose at a given time. InsertKey keeps
 * each key vector sorted, and Locate depends on that order for its binary search. The two sampling
 * methods then blend between the pair of keys that Locate finds.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace engine {
namespace {

template <typename T>
void InsertKey(std::vector<Keyframe<T>>& keys, float time, const T& value) {
    // Finds the first key not earlier than time: either the one to overwrite or the one to insert
    // before. With keys at 0 and 1, a key for 0.5 goes in front of the one at 1.
    auto at = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const Keyframe<T>& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == time)
        at->value = value;
    else
        keys.insert(at, Keyframe<T>{time, value});
}

// Index of the last key at or before time, and the blend factor towards the next one.
template <typename T>
size_t Locate(const std::vector<Keyframe<T>>& keys, float time, float& blend) {
    blend = 0;
    // The keys must not be empty, which both samplers check first. These two returns also ensure
    // that the search below has a key on each side of time.
    if (time <= keys.front().time) return 0;
    if (time >= keys.back().time) return keys.size() - 1;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& k) { return t < k.time; });
    size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    float span = keys[i + 1].time - keys[i].time;
    // With keys at 1 and 3 seconds, time 1.5 gives index 0 and blend 0.25.
    blend = span > 0 ? (time - keys[i].time) / span : 0.f;
    return i;
}

}  // namespace

BoneCurve& BoneCurve::Position(float time, const Vector3& localPosition) {
    InsertKey(positions, time, localPosition);
    return *this;
}

BoneCurve& BoneCurve::Rotation(float time, const Quaternion& localRotation) {
    InsertKey(rotations, time, localRotation);
    return *this;
}

Vector3 BoneCurve::SamplePosition(float time) const {
    if (positions.empty()) return Vector3::zero();
    float blend;
    size_t i = Locate(positions, time, blend);
    // On or beyond the last key there is no key at i + 1 to blend with.
    if (blend <= 0 || i + 1 >= positions.size()) return positions[i].value;
    return Vector3::LerpUnclamped(positions[i].value, positions[i + 1].value, blend);
}

Quaternion BoneCurve::SampleRotation(float time) const {
    if (rotations.empty()) return Quaternion::identity();
    float blend;
    size_t i = Locate(rotations, time, blend);
    if (blend <= 0 || i + 1 >= rotations.size()) return rotations[i].value;
    return Quaternion::SlerpUnclamped(rotations[i].value, rotations[i + 1].value, blend);
}

AnimationClip& AnimationClip::AddEvent(float seconds, std::string functionName, MessageArg argument) {
    events.push_back(AnimationEvent{seconds, false, std::move(functionName), std::move(argument)});
    return *this;
}

AnimationClip& AnimationClip::AddEventNormalized(float fraction, std::string functionName,
                                                 MessageArg argument) {
    events.push_back(AnimationEvent{fraction, true, std::move(functionName), std::move(argument)});
    return *this;
}

BoneCurve& AnimationClip::Bone(const std::string& boneName) {
    // A repeated name returns the existing curve, so further keys extend it.
    for (auto& c : curves)
        if (c.bone == boneName) return c;
    curves.push_back(BoneCurve{boneName, {}, {}});
    return curves.back();
}

}  // namespace engine
