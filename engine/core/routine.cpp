/*
 * Schedules coroutines cooperatively. Start and StartChild wrap a coroutine frame in a
 * RoutineState, and Resume runs it to its next wait, where the awaiter queues the state by kind of
 * wait. The Process functions later drain those queues and resume what is due. A routine stopped
 * during its own step is only marked, and Resume kills it once the step returns. Kill unregisters
 * a state, destroys its frame and passes the stop on to a linked parent or child.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace engine {

// Returning from here takes the coroutine to its final suspend point, so Resume sees it as done
// and a waiting parent continues as after a normal end.
void Routine::promise_type::unhandled_exception() {
    Debug::LogError("Routine: an exception escaped a routine step; the routine ends");
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // Frees only a frame that was never handed over; Release leaves the handle empty.
    if (handle_) handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* parentState = parent.promise().state;
    auto child = Routines::Get().StartChild(std::move(this->child), parentState);
    // A child that ended in its first step lets the parent go on without suspending.
    return child != nullptr;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    // Every comparison with NaN is false, so such a due time would never be reached.
    if (std::isnan(seconds)) {
        Debug::LogError("Wait: the time to wait is not a number; waiting one frame instead");
        seconds = 0;
    }
    // An absolute time on the chosen clock: Wait(0.5) issued at 2.0 is due at 2.5. Kinds without a
    // clock get 0, which Ready does not read.
    s->due = kind == WaitKind::Seconds    ? Time::timeAsDouble + seconds
             : kind == WaitKind::Realtime ? Time::unscaledTimeAsDouble + seconds
                                          : 0;
    s->until = std::move(until);
    Routines::Get().Suspend(s, kind);
}

Routines& Routines::Get() {
    // Never deleted, so it stays usable while static objects are destroyed at exit.
    static Routines* r = new Routines();
    return *r;
}

std::shared_ptr<RoutineState> Routines::Create(Routine routine, Ref<Component> host) {
    auto s = std::make_shared<RoutineState>();
    s->id = nextId_++;
    s->frame = routine.Release();
    // Must be set before the first resume, because the awaiters find their state through the
    // promise.
    s->frame.promise().state = s.get();
    s->host = std::move(host);
    // The raw address outlives the host, so Kill can still find the per-host list after the Ref
    // tests empty.
    s->hostKey = s->host.rawTarget();
    all_[s->id] = s;
    byHost_[s->hostKey].push_back(s->id);
    return s;
}

RoutineHandle Routines::Start(Routine routine, Component* host) {
    if (!routine.valid()) return {};
    auto s = Create(std::move(routine), Ref<Component>(host));
    RoutineHandle handle{s->id};
    // The routine may end inside this call, and the returned handle then names one that is no
    // longer running. A null host gets it killed before its first step.
    Resume(s);
    return handle;
}

std::shared_ptr<RoutineState> Routines::StartChild(Routine routine, RoutineState* parentState) {
    auto parentIt = all_.find(parentState->id);
    if (parentIt == all_.end()) return nullptr;
    auto child = Create(std::move(routine), parentState->host);
    child->parent = parentIt->second;
    parentState->kind = WaitKind::None;  // so a child ending in its first step does not resume the parent
    Resume(child);
    // Ended inside its first step: the parent simply continues.
    if (all_.count(child->id) == 0) return nullptr;
    // Set only now that the child is known to be waiting. The link below is made even if that step
    // stopped the parent, so killing the parent also reaches the child.
    parentState->kind = WaitKind::Child;
    parentState->child = child;
    return child;
}

void Routines::Suspend(RoutineState* s, WaitKind kind) {
    s->kind = kind;
    // Ready compares against this, which keeps a routine from resuming twice in one frame through
    // the frame queue.
    s->suspendFrame = Time::frameCount;
    if (s->stopped) return;  // ends as soon as its step is over
    switch (kind) {
        case WaitKind::EndOfFrame:
            endOfFrameQueue_.push_back(s->shared_from_this());
            break;
        case WaitKind::PhysicsStep:
            physicsQueue_.push_back(s->shared_from_this());
            break;
        // These kinds are polled by ProcessFrame. A wait for a child is not queued at all, since
        // Finish resumes the parent.
        default:
            frameQueue_.push_back(s->shared_from_this());
            break;
    }
}

void Routines::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->stopped || !s->host) {
        Kill(s);
        return;
    }
    s->kind = WaitKind::None;
    // Tells the stop functions not to destroy a frame that is still executing.
    s->running = true;
    s->frame.resume();
    s->running = false;
    // Tested before done(), so a routine stopped in its last step takes its waiting parent down
    // instead of resuming it.
    if (s->stopped) {
        Kill(s);
    } else if (s->frame.done()) {
        Finish(s);
    }
}

void Routines::Finish(const std::shared_ptr<RoutineState>& s) {
    // Detached first, otherwise Kill would stop the parent too.
    auto parent = std::move(s->parent);
    Kill(s);
    if (parent && !parent->stopped && parent->kind == WaitKind::Child) Resume(parent);
}

void Routines::Kill(const std::shared_ptr<RoutineState>& s) {
    // Lets the work below happen once per routine and ends the recursion between parent and child.
    // The caller needs its own shared_ptr, as this drops the registry's.
    if (all_.erase(s->id) == 0) return;
    if (auto hosted = byHost_.find(s->hostKey); hosted != byHost_.end()) {
        auto& ids = hosted->second;
        // Swap and pop, so order is lost: removing 1 from 1, 2, 3 leaves 3, 2.
        if (auto at = std::find(ids.begin(), ids.end(), s->id); at != ids.end()) {
            *at = ids.back();
            ids.pop_back();
        }
        if (ids.empty()) byHost_.erase(hosted);
    }
    s->stopped = true;
    if (auto child = s->child.lock()) {
        // Unlinked so that the child's own Kill does not climb back up here.
        child->parent.reset();
        child->stopped = true;
        if (!child->running) Kill(child);
    }
    // A parent still waiting for this one would wait forever (a finished child hands its parent on first).
    auto parent = std::move(s->parent);
    if (s->frame) {
        auto frame = s->frame;
        // Emptied before destroy, since destructors of the coroutine's locals may call back into
        // the scheduler.
        s->frame = {};
        frame.destroy();
    }
    if (parent) {
        // Stopping spreads upward: if A awaits B and B awaits C, stopping C ends B and then A.
        parent->stopped = true;
        if (!parent->running) Kill(parent);
    }
}

void Routines::Stop(RoutineHandle handle) {
    auto it = all_.find(handle.id);
    if (it == all_.end()) return;
    auto s = it->second;
    s->stopped = true;
    if (!s->running) Kill(s);
}

void Routines::Stop(RoutineHandle handle, const Component* host) {
    auto it = all_.find(handle.id);
    if (it != all_.end() && it->second->host.get() == host) Stop(handle);
}

void Routines::StopAll(const Component* host) {
    // Found by address, so this works even when Refs to the host already test empty.
    auto hosted = byHost_.find(host);
    if (hosted == byHost_.end()) return;
    const std::vector<uint64_t> ids = hosted->second;  // Kill edits the list
    for (uint64_t id : ids) {
        auto it = all_.find(id);
        // Killing an earlier id may have taken this one along, as parent and child share a host.
        if (it == all_.end()) continue;
        auto s = it->second;
        s->stopped = true;
        if (!s->running) Kill(s);
    }
}

bool Routines::IsRunning(RoutineHandle handle) const {
    return all_.count(handle.id) > 0;
}

bool Routines::Ready(const RoutineState& s) const {
    // Even Wait(0) resumes in a later frame, not the one it was issued in.
    if (Time::frameCount <= s.suspendFrame) return false;
    constexpr double kSlack = 1e-6;  // sums of frame times drift a little
    switch (s.kind) {
        case WaitKind::Seconds:
            return Time::timeAsDouble + kSlack >= s.due;
        case WaitKind::Realtime:
            return Time::unscaledTimeAsDouble + kSlack >= s.due;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return !s.until || s.until();
        default:
            return false;
    }
}

void Routines::ProcessFrame() {
    // Two buffers kept between frames, so a frame allocates nothing; steps suspend into frameQueue_.
    auto& queue = frameScratch_;
    // Routines suspended by the steps below land in the other buffer, not in the one being walked.
    queue.swap(frameQueue_);
    size_t kept = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
        auto& s = queue[i];
        // Kill does not search the queues, so entries it ended are dropped here.
        if (s->stopped || !s->frame) continue;
        if (!s->host) {
            Kill(s);
            continue;
        }
        // Waiting entries are packed to the front in order: with A, B, C and only B due, A stays
        // at 0, C moves from 2 to 1 and kept ends at 2.
        if (Ready(*s))
            Resume(s);
        else if (kept++ != i)
            queue[kept - 1] = std::move(s);
    }
    queue.resize(kept);
    // Still waiting first (they were suspended earlier), then those suspended during this phase.
    queue.insert(queue.end(), std::make_move_iterator(frameQueue_.begin()),
                 std::make_move_iterator(frameQueue_.end()));
    frameQueue_.clear();
    queue.swap(frameQueue_);
}

void Routines::ProcessEndOfFrame() {
    // Taken out first, so a wait issued by these steps goes to the next frame's end instead of
    // extending this loop.
    auto queue = std::move(endOfFrameQueue_);
    endOfFrameQueue_.clear();
    for (auto& s : queue)
        if (!s->stopped && s->frame) Resume(s);
}

void Routines::ProcessPhysicsStep() {
    // Likewise detached: a routine awaiting NextPhysicsStep in a loop advances once per physics
    // step.
    auto queue = std::move(physicsQueue_);
    physicsQueue_.clear();
    for (auto& s : queue)
        if (!s->stopped && s->frame) Resume(s);
}

void Routines::Clear() {
    // Iterates over a copy because Kill erases from all_.
    auto all = all_;
    for (auto& [id, s] : all) Kill(s);
    byHost_.clear();
    frameQueue_.clear();
    frameScratch_.clear();
    endOfFrameQueue_.clear();
    physicsQueue_.clear();
}

}  // namespace engine
