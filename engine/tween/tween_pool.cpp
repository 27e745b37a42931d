/*
 * Runs tweens from creation to reuse of their records. Two engine hooks call Update, which adds
 * frame time to top-level tweens and hands each to GoTo; GoTo reads the start value once, writes
 * the eased value and runs callbacks. A sequence writes nothing itself: AdvanceSequence passes its
 * time on to its children through GoTo. Ending a tween only marks its record, and Compact returns
 * marked records to the free list once no pass or callback is under way. Callbacks may therefore
 * create and kill tweens while a pass is walking active_.
 */
#include "engine/tween/tween_pool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

constexpr double kSlack = 1e-6;  // sums of frame times drift a little; same slack as timed waits
constexpr uint64_t kNoFrame = UINT64_MAX;

Vector3 XYZ(const Vector4& v) {
    return {v.x, v.y, v.z};
}

// Returns b itself at t == 1, since a + (b - a) can miss b by a rounding error and the end value
// must be exact.
float LerpFloat(float a, float b, float t) {
    return t == 1.f ? b : a + (b - a) * t;
}

Vector3 LerpVector(const Vector3& a, const Vector3& b, float t) {
    return t == 1.f ? b : a + (b - a) * t;
}

Vector4 LerpVector4(const Vector4& a, const Vector4& b, float t) {
    return t == 1.f ? b
                    : Vector4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t);
}

// Height above the straight path of a hop sequence at eased progress p: one parabola per hop.
float HopHeight(float p, int hops, float power) {
    // With 2 hops and p = 0.25, phase is 0.5, so f is 0.5 and the height is power * 4 * 0.25 =
    // power, the top of the first hop. The clamp keeps eases that leave [0, 1] from adding extra
    // hops.
    const float phase = Mathf::Clamp01(p) * static_cast<float>(hops);
    if (phase >= static_cast<float>(hops)) return 0.f;
    const float f = phase - std::floor(phase);
    return power * 4.f * f * (1.f - f);
}

}  // namespace

TweenPool& TweenPool::Get() {
    static TweenPool pool;
    return pool;
}

void TweenPool::EnsureInstalled() {
    // Hooks are set up when the first tween is created and only once; Clear leaves them in place.
    if (installed_) return;
    installed_ = true;
    Engine::SetHook(EnginePhase::Tweens, "tween.normal", [] { TweenPool::Get().Update(false); });
    Engine::SetHook(EnginePhase::LateTweens, "tween.late", [] { TweenPool::Get().Update(true); });
    Engine::SetHook(EnginePhase::SceneUnloaded, "tween.clear", [] { TweenPool::Get().Clear(); });
}

uint32_t TweenPool::Allocate() {
    // A reused slot keeps the generation FreeTree gave it, so handles to its former tween no
    // longer match.
    if (!free_.empty()) {
        const uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    records_.emplace_back();
    return static_cast<uint32_t>(records_.size() - 1);
}

Tween TweenPool::Create(TweenKind kind, float duration) {
    EnsureInstalled();
    // The negated comparison also catches NaN, which would otherwise spread into elapsed times and
    // sequence lengths.
    if (!(duration >= 0.f)) {
        Debug::LogWarningf("Tween: duration {} is not a length of time; the tween ends at its first update",
                           duration);
        duration = 0.f;
    }
    const uint32_t index = Allocate();
    TweenRecord& r = records_[index];
    r.state = TweenState::Waiting;
    r.kind = kind;
    // Sequences start out linear because their children already apply their own eases; a second
    // curve would bend those.
    r.ease = kind == TweenKind::Sequence ? Ease::Linear : kDefaultEase;
    r.duration = duration;
    // A tween made inside a pass sits out the whole frame, so one made in the normal pass and
    // moved to the late phase does not run in that frame's late pass either.
    r.skipFrame = updating_ ? Time::frameCount : kNoFrame;
    active_.push_back(index);
    return Tween(index, r.generation);
}

TweenSequence TweenPool::CreateSequence() {
    // The length starts at 0 and grows as items are added. Building has to be done before the
    // first update, after which additions are refused.
    Tween t = Create(TweenKind::Sequence, 0.f);
    return TweenSequence(t.index_, t.generation_);
}

TweenRecord* TweenPool::Find(const Tween& t) {
    if (t.index_ >= records_.size()) return nullptr;
    TweenRecord& r = records_[t.index_];
    // The index alone is not enough, as slots are reused; the generation tells the handle's tween
    // from a later one in the same slot.
    if (r.generation != t.generation_ || r.state == TweenState::Free) return nullptr;
    return &r;
}

bool TweenPool::TargetAlive(const TweenRecord& r) const {
    // The has flags come first because a token that was never set counts as expired too.
    if (r.hasTarget && r.targetAlive.expired()) return false;
    if (r.hasLink && r.linkAlive.expired()) return false;
    return true;
}

void TweenPool::Invoke(const std::function<void()>& fn) {
    if (!fn) return;
    // Raising the depth makes a Clear called from fn mark records instead of freeing the one whose
    // callback is running.
    ++depth_;
    fn();
    --depth_;
}

void TweenPool::Update(bool latePhase) {
    const uint64_t frame = Time::frameCount;
    const float scaled = Time::deltaTime;
    const float unscaled = Time::unscaledDeltaTime;
    updating_ = true;
    ++depth_;
    // Tweens made during this pass are appended past n and wait for the next frame.
    const size_t n = active_.size();
    // Walks by index because callbacks may append to active_ and move its storage. The reference r
    // stays valid, since adding at the end of a deque does not move its elements.
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = active_[i];
        TweenRecord& r = records_[index];
        // Nested tweens are skipped because their sequence gives them their time; advancing them
        // here as well would run them twice. It also means their own late and unscaled settings
        // are not used.
        if (!r.live() || r.nested || r.late != latePhase || r.paused || r.skipFrame == frame) continue;
        const float dt = r.unscaled ? unscaled : scaled;
        if (dt <= 0.f) continue;  // a time scale of 0 freezes tweens where they are
        r.elapsed += dt;
        GoTo(index, r.elapsed);
    }
    --depth_;
    updating_ = false;
    // Tested after the depth has dropped, so a pass started from within a callback leaves the
    // freeing to the outermost one.
    if (needsCompact_ && depth_ == 0) Compact();
}

// With a delay of 0.5 and a duration of 2, time 1.5 gives local 1 and progress 0.5. Callbacks can
// end the tween at several points, hence the repeated live() tests.
void TweenPool::GoTo(uint32_t index, double time) {
    TweenRecord& r = records_[index];
    if (!r.live()) return;
    if (!TargetAlive(r)) {  // the target died: end without a word
        // For a child of a sequence this ends just that child; the sequence and its other items go
        // on.
        KillTree(r);
        return;
    }
    // Update does not add time to nested tweens, so Elapsed would stay at 0 for them without this.
    if (r.nested) r.elapsed = time;
    if (time + kSlack < r.delay) return;

    // While busy is set, callbacks cannot be replaced and a request to complete is put off until
    // the end of this call.
    r.busy = true;
    if (!r.started) {
        r.started = true;
        r.state = TweenState::Running;
        // Comes before onStart, so moving the object in that callback does not change the start
        // value.
        ReadStart(r);
        Invoke(r.onStart);
    }
    if (r.live()) {
        const double local = time - r.delay;
        // A zero duration counts as reached here, which keeps the division below from dividing by
        // zero. The slack lets a sum of frame times that falls just short still finish.
        const bool reached = local + kSlack >= r.duration;
        const float progress = reached ? 1.f : static_cast<float>(local / r.duration);
        const float eased = reached ? 1.f : EvaluateEase(r.ease, progress, r.overshoot);
        if (r.kind == TweenKind::Sequence) {
            // Sequence eases warp the timeline but never play it backwards.
            AdvanceSequence(index, reached ? r.duration : Mathf::Clamp(eased * r.duration, 0.f, r.duration));
        } else {
            Apply(r, eased);
        }
        if (r.live()) Invoke(r.onUpdate);
        if (r.live() && reached) {
            // Set before onComplete, so the handle is already inactive inside the callback and a
            // Kill from there returns at once.
            r.state = TweenState::Done;
            needsCompact_ = true;
            Invoke(r.onComplete);
        }
    }
    r.busy = false;
    if (r.completeRequested) {
        // Cleared before the nested call, which would otherwise find the request still set and
        // repeat it. That call writes the end value and runs the remaining callbacks.
        r.completeRequested = false;
        if (r.live()) {
            r.elapsed = static_cast<double>(r.delay) + r.duration;
            GoTo(index, r.elapsed);
        }
    }
}

void TweenPool::AdvanceSequence(uint32_t index, float sequenceTime) {
    TweenRecord& seq = records_[index];
    // If the ease falls back from 1.2 to 1.1 seconds, time stays at 1.2 until the curve passes it
    // again.
    seq.sequenceTime = std::max(seq.sequenceTime, sequenceTime);
    const float now = seq.sequenceTime;
    // Items are ordered by start time; a callback may add nothing (the sequence has started) but may kill.
    for (size_t i = 0; i < seq.items.size() && seq.live(); ++i) {
        SequenceItem& item = seq.items[i];
        // Stopping at the first item still to come depends on items being sorted by start time. A
        // long frame that passes several items plays them in that order.
        if (item.at > now + kSlack) break;
        if (item.child == UINT32_MAX) {
            // Each pass starts again from the first item, so the flag keeps a callback from
            // running twice. Finished children need no flag, as GoTo returns for records that are
            // not live.
            if (!item.fired) {
                item.fired = true;
                Invoke(item.callback);
            }
            continue;
        }
        // At sequence time 3, a child placed at 2 is moved to its own time 1, which still includes
        // its delay.
        GoTo(item.child, static_cast<double>(now) - item.at);
    }
}

void TweenPool::ReadStart(TweenRecord& r) {
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
            r.from = Vector4(t->position());
            break;
        case TweenKind::LocalPosition:
        case TweenKind::LocalJump:
            r.from = Vector4(t->localPosition());
            break;
        case TweenKind::PositionAxis:
            // Axis tweens keep their single number in x, both in from and in to.
            r.from.x = t->position()[r.axis];
            break;
        case TweenKind::LocalPositionAxis:
            r.from.x = t->localPosition()[r.axis];
            break;
        case TweenKind::LocalScale:
            r.from = Vector4(t->localScale());
            break;
        case TweenKind::LocalScaleAxis:
            r.from.x = t->localScale()[r.axis];
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            r.qFrom = r.kind == TweenKind::Rotation ? t->rotation() : t->localRotation();
            // Needed by FastBeyond360, which interpolates angles rather than quaternions, and by
            // relative ends: a start of 30 degrees about y with an offset of 90 ends at 120.
            const Vector3 startEuler = r.qFrom.eulerAngles();
            r.from = Vector4(startEuler);
            if (r.relative &&
                (r.rotateMode == RotateMode::Fast || r.rotateMode == RotateMode::FastBeyond360)) {
                r.to = Vector4(startEuler + XYZ(r.to));
                // Fast reads qTo rather than the angles, so it has to be rebuilt after the offset
                // is added.
                r.qTo = Quaternion::Euler(XYZ(r.to));
            }
            return;  // the add modes are relative by nature
        }
        case TweenKind::Value:
            r.from = r.get ? r.get() : Vector4();
            break;
        case TweenKind::Sequence:
            return;
    }
    // Turns the offset into an absolute end value. This must run only once per tween, which the
    // started flag in GoTo ensures.
    if (r.relative) {
        r.to = Vector4(r.from.x + r.to.x, r.from.y + r.to.y, r.from.z + r.to.z, r.from.w + r.to.w);
    }
}

void TweenPool::Apply(TweenRecord& r, float eased) {
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Position:
            t->SetPosition(LerpVector(XYZ(r.from), XYZ(r.to), eased));
            break;
        case TweenKind::LocalPosition:
            t->SetLocalPosition(LerpVector(XYZ(r.from), XYZ(r.to), eased));
            break;
        case TweenKind::PositionAxis: {
            // The position is read afresh at every update and one component replaced, so other
            // code or tweens can drive the remaining axes meanwhile.
            Vector3 p = t->position();
            p[r.axis] = LerpFloat(r.from.x, r.to.x, eased);
            t->SetPosition(p);
            break;
        }
        case TweenKind::LocalPositionAxis: {
            Vector3 p = t->localPosition();
            p[r.axis] = LerpFloat(r.from.x, r.to.x, eased);
            t->SetLocalPosition(p);
            break;
        }
        case TweenKind::LocalScale:
            t->SetLocalScale(LerpVector(XYZ(r.from), XYZ(r.to), eased));
            break;
        case TweenKind::LocalScaleAxis: {
            Vector3 s = t->localScale();
            s[r.axis] = LerpFloat(r.from.x, r.to.x, eased);
            t->SetLocalScale(s);
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            Quaternion q;
            switch (r.rotateMode) {
                case RotateMode::Fast:
                    // The unclamped slerp lets back and elastic eases swing past either end.
                    q = eased == 1.f ? r.qTo : Quaternion::SlerpUnclamped(r.qFrom, r.qTo, eased);
                    break;
                case RotateMode::FastBeyond360:
                    q = Quaternion::Euler(LerpVector(XYZ(r.from), XYZ(r.to), eased));
                    break;
                case RotateMode::WorldAxisAdd:
                    // Scales the added angles by progress: 90 degrees at 0.5 adds 45. Multiplying
                    // on the left turns about world axes, while the right-hand product below uses
                    // the object's own.
                    q = Quaternion::Euler(XYZ(r.to) * eased) * r.qFrom;
                    break;
                case RotateMode::LocalAxisAdd:
                    q = r.qFrom * Quaternion::Euler(XYZ(r.to) * eased);
                    break;
            }
            if (r.kind == TweenKind::Rotation)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
            break;
        }
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            Vector3 p = LerpVector(XYZ(r.from), XYZ(r.to), eased);
            // The height is 0 once eased reaches 1, so the jump lands exactly on its end position.
            p.y += HopHeight(eased, r.jumps, r.jumpPower);
            if (r.kind == TweenKind::Jump)
                t->SetPosition(p);
            else
                t->SetLocalPosition(p);
            break;
        }
        case TweenKind::Value:
            if (r.set) r.set(LerpVector4(r.from, r.to, eased));
            break;
        case TweenKind::Sequence:
            break;
    }
}

void TweenPool::KillTree(TweenRecord& r) {
    // A record that has already ended keeps its state, but its children are still visited, since
    // some may be live.
    if (r.live()) r.state = TweenState::Killed;
    needsCompact_ = true;
    for (SequenceItem& item : r.items)
        if (item.child != UINT32_MAX) KillTree(records_[item.child]);
}

void TweenPool::Finish(const Tween& t, bool complete) {
    TweenRecord* found = Find(t);
    if (!found || !found->live()) return;
    TweenRecord& r = *found;
    if (r.nested) {
        Debug::LogWarning("Tween: a tween inside a sequence is ended by its sequence; Kill was ignored");
        return;
    }
    if (complete && TargetAlive(r)) {
        // Running GoTo now would re-enter the update that is calling this; the flag makes that
        // update finish the tween before it returns.
        if (r.busy) {  // inside its own callback: finish once that update returns
            r.completeRequested = true;
            return;
        }
        ++depth_;
        // With a delay of 1 and a duration of 2, elapsed becomes 3. A tween still waiting is thus
        // started first: it reads its start value and runs onStart before the end value is
        // written.
        r.elapsed = static_cast<double>(r.delay) + r.duration;
        GoTo(t.index_, r.elapsed);
        --depth_;
    }
    // Ends one whose callbacks stopped it half-way; the record is reclaimed by the next pass, which keeps
    // Kill cheap.
    KillTree(r);
}

int TweenPool::KillById(const void* id, bool complete) {
    if (!id) return 0;
    int count = 0;
    // Completing may make new tweens (appended past n); they are not this call's business.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        // active_ can grow but not shrink while Finish runs callbacks, because records are removed
        // only at depth 0, so indices below n stay valid.
        const uint32_t index = active_[i];
        TweenRecord& r = records_[index];
        if (!r.live() || r.nested || r.id != id) continue;
        Finish(Tween(index, r.generation), complete);
        // Counts a tween whose completion was put off because it is busy, too.
        ++count;
    }
    return count;
}

int TweenPool::KillAll(bool complete) {
    int count = 0;
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = active_[i];
        TweenRecord& r = records_[index];
        if (!r.live() || r.nested) continue;
        Finish(Tween(index, r.generation), complete);
        ++count;
    }
    return count;
}

void TweenPool::Clear() {
    if (depth_ > 0) {  // inside a pass or a callback: end everything now, reclaim afterwards
        for (TweenRecord& r : records_)
            if (r.live()) r.state = TweenState::Killed;
        needsCompact_ = true;
        return;
    }
    // Starts from the roots only; FreeTree reaches nested records through their sequences.
    for (uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].state != TweenState::Free && !records_[i].nested) FreeTree(i);
    active_.clear();
    needsCompact_ = false;
}

int TweenPool::ActiveCount() const {
    int count = 0;
    for (uint32_t index : active_) {
        const TweenRecord& r = records_[index];
        // Ended and newly nested records stay in active_ until the next Compact, so its size would
        // be too high.
        if (r.live() && !r.nested) ++count;
    }
    return count;
}

// Filters active_ in place and keeps its order. The write position never passes the read position,
// so no unread entry is overwritten.
void TweenPool::Compact() {
    size_t kept = 0;
    for (uint32_t index : active_) {
        TweenRecord& r = records_[index];
        if (r.nested) continue;  // its sequence owns it now
        if (r.live())
            active_[kept++] = index;
        else
            FreeTree(index);
    }
    active_.resize(kept);
    needsCompact_ = false;
}

void TweenPool::FreeTree(uint32_t index) {
    TweenRecord& r = records_[index];
    // A sequence may end before its children have left active_. Compact then frees a child through
    // the sequence and meets the child's own entry afterwards; without this test its index would
    // enter free_ twice and two tweens would share a record.
    if (r.state == TweenState::Free) return;
    for (const SequenceItem& item : r.items)
        if (item.child != UINT32_MAX) FreeTree(item.child);
    std::vector<SequenceItem> items = std::move(r.items);
    items.clear();  // keep the capacity for the next sequence
    // Saved across the reset and raised by one, which makes every handle to the old tween stale.
    const uint32_t generation = r.generation + 1;
    r = TweenRecord{};
    r.generation = generation;
    r.items = std::move(items);
    free_.push_back(index);
}

// --- sequence building ---

TweenRecord* TweenPool::BuildableSequence(const Tween& sequence, const char* what) {
    TweenRecord* seq = Find(sequence);
    if (!seq || !seq->live() || seq->kind != TweenKind::Sequence) {
        Debug::LogErrorf("Tween sequence: {} on an ended or empty sequence was ignored", what);
        return nullptr;
    }
    // Once started, items are being played through; once nested, the parent's length has been
    // computed from this one.
    if (seq->started || seq->nested) {
        Debug::LogErrorf("Tween sequence: {} after the sequence started or was nested was ignored", what);
        return nullptr;
    }
    return seq;
}

void TweenPool::AddTween(const Tween& sequence, const Tween& child, Placement placement, float at) {
    TweenRecord* seq = BuildableSequence(sequence, "adding a tween");
    if (!seq) return;
    TweenRecord* c = Find(child);
    if (!c || !c->live() || c->started || c->nested || c == seq) {
        Debug::LogError(
            "Tween sequence: only a fresh tween (not started, not in another sequence) can be added; "
            "ignored");
        return;
    }
    if (placement == Placement::Insert && !(at >= 0.f)) {
        Debug::LogWarningf("Tween sequence: insert time {} is before the start; inserted at 0", at);
        at = 0.f;
    }
    // Append starts at the current end and Join at the start of the latest Append or Join. Append
    // 2 s, append 1 s, then join 3 s: they start at 0, 2 and 2, and the length becomes 5. Insert
    // leaves the Join point where it was.
    if (placement == Placement::Append) at = seq->duration;
    if (placement == Placement::Join) at = seq->lastAppendAt;
    if (placement != Placement::Insert) seq->lastAppendAt = at;

    // From here on Update passes the child over, and the next Compact drops it from active_.
    c->nested = true;
    needsCompact_ = true;
    seq->duration = std::max(seq->duration, at + c->delay + c->duration);
    // Stable order by start time: equal times keep the order they were added in.
    auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), at,
                                [](float t, const SequenceItem& item) { return t < item.at; });
    SequenceItem item;
    item.at = at;
    item.child = child.index_;
    seq->items.insert(pos, std::move(item));
}

void TweenPool::AddCallback(const Tween& sequence, float at, bool atEnd, std::function<void()> fn) {
    TweenRecord* seq = BuildableSequence(sequence, "adding a callback");
    if (!seq) return;
    // The end means the end so far; tweens appended later start at this same time and come after
    // the callback.
    if (atEnd) at = seq->duration;
    if (!(at >= 0.f)) {
        Debug::LogWarningf("Tween sequence: callback time {} is before the start; placed at 0", at);
        at = 0.f;
    }
    // A callback placed past the last tween lengthens the sequence, so it is reached before the
    // sequence completes.
    seq->duration = std::max(seq->duration, at);
    auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), at,
                                [](float t, const SequenceItem& item) { return t < item.at; });
    SequenceItem item;
    item.at = at;
    item.callback = std::move(fn);
    seq->items.insert(pos, std::move(item));
}

void TweenPool::AddInterval(const Tween& sequence, float seconds, bool prepend) {
    TweenRecord* seq =
        BuildableSequence(sequence, prepend ? "prepending an interval" : "appending an interval");
    if (!seq) return;
    if (!(seconds >= 0.f)) {
        Debug::LogWarningf("Tween sequence: interval {} is not a length of time; ignored", seconds);
        return;
    }
    // Appending needs no item: the next Append starts at the longer duration, which leaves the
    // gap.
    seq->duration += seconds;
    if (!prepend) return;
    // Moves the Join point along with the items, so a later Join still lines up. Prepending 1
    // second turns starts of 0 and 2 into 1 and 3.
    seq->lastAppendAt += seconds;
    for (SequenceItem& item : seq->items) item.at += seconds;
}

}  // namespace engine
