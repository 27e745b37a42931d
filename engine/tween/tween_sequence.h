#pragma once
// A timeline of tweens and callbacks that plays as one tween. Build it before its first update; the tweens
// added to it stop updating on their own and follow the timeline instead. Items that reach the same time run
// in the order they were added; a sequence eases linearly unless told otherwise.
#include "engine/tween/tween.h"

namespace engine {

class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    // Adds t after everything added so far.
    TweenSequence& Append(Tween t);
    // Adds t at the start time of the last appended (or joined) tween.
    TweenSequence& Join(Tween t);
    // Adds t at seconds from the start of the sequence.
    TweenSequence& Insert(float atSeconds, Tween t);
    // Adds seconds of nothing at the end.
    TweenSequence& AppendInterval(float seconds);
    // Shifts everything later by seconds.
    TweenSequence& PrependInterval(float seconds);
    // Calls fn when the timeline reaches its current end.
    TweenSequence& AppendCallback(std::function<void()> fn);
    // Calls fn when the timeline reaches atSeconds.
    TweenSequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class TweenPool;
    TweenSequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

}  // namespace engine
