/*
 * Each builder call hands this handle to the shared TweenPool, with a placement or flag saying
 * where the item goes, and returns the same object so that calls chain.
 */
#include "engine/tween/tween_sequence.h"

#include "engine/tween/tween_pool.h"

namespace engine {

TweenSequence& TweenSequence::Append(Tween t) {
    TweenPool::Get().AddTween(*this, t, TweenPool::Placement::Append, 0.f);
    return *this;
}

TweenSequence& TweenSequence::Join(Tween t) {
    TweenPool::Get().AddTween(*this, t, TweenPool::Placement::Join, 0.f);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, Tween t) {
    TweenPool::Get().AddTween(*this, t, TweenPool::Placement::Insert, atSeconds);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    TweenPool::Get().AddInterval(*this, seconds, false);
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    TweenPool::Get().AddInterval(*this, seconds, true);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    // The 0 is only a filler: the true flag asks for the timeline's current end, while
    // InsertCallback passes false with a real time.
    TweenPool::Get().AddCallback(*this, 0.f, true, std::move(fn));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    TweenPool::Get().AddCallback(*this, atSeconds, false, std::move(fn));
    return *this;
}

}  // namespace engine
