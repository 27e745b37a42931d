#pragma once
// Routines: C++20 coroutines hosted by a behaviour and resumed by the engine at fixed points of the frame.
//   Routine Blink() { while (true) { co_await Wait(0.5f); Toggle(); } }
//   StartRoutine(Blink());   // the first step runs inside this call
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it as a child on the same host; the parent resumes in the frame it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// Identifies a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, PhysicsStep, Until, Child };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    uint64_t id = 0;
    Routine::Handle frame;
    Ref<Component> host;
    const Object* hostKey = nullptr;  // the host's address, indexing the scheduler's per-host lists
    bool running = false;
    bool stopped = false;
    WaitKind kind = WaitKind::None;
    double due = 0;
    uint64_t suspendFrame = 0;
    std::function<bool()> until;
    std::shared_ptr<RoutineState> parent;  // waiting for this one to end
    std::weak_ptr<RoutineState> child;     // this one waits for it
};

// The scheduler. Frame phases call the Process functions; everything else goes through Behaviour.
class Routines {
public:
    static Routines& Get();

    RoutineHandle Start(Routine routine, Component* host);
    void Stop(RoutineHandle handle);
    // Stops the routine only when host runs it (a handle copied along with its component stops nothing).
    void Stop(RoutineHandle handle, const Component* host);
    // Ends every routine hosted by the component (the running step, if any, finishes to its next wait).
    void StopAll(const Component* host);
    bool IsRunning(RoutineHandle handle) const;
    size_t count() const { return all_.size(); }

    void ProcessFrame();        // seconds, realtime, next frame, conditions
    void ProcessEndOfFrame();   // end-of-frame waits issued before this phase began
    void ProcessPhysicsStep();  // after each physics step
    void Clear();

    // Called by the awaiters.
    void Suspend(RoutineState* state, WaitKind kind);
    std::shared_ptr<RoutineState> StartChild(Routine routine, RoutineState* parent);
    RoutineState* Current(Routine::Handle h) const { return h.promise().state; }

private:
    std::shared_ptr<RoutineState> Create(Routine routine, Ref<Component> host);
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(const std::shared_ptr<RoutineState>& s);
    void Kill(const std::shared_ptr<RoutineState>& s);
    bool Ready(const RoutineState& s) const;

    uint64_t nextId_ = 1;
    std::unordered_map<uint64_t, std::shared_ptr<RoutineState>> all_;
    // Ids by host, so that deactivating or destroying one host does not scan every routine.
    std::unordered_map<const Object*, std::vector<uint64_t>> byHost_;
    std::vector<std::shared_ptr<RoutineState>> frameQueue_;
    std::vector<std::shared_ptr<RoutineState>> frameScratch_;  // the queue being processed, reused
    std::vector<std::shared_ptr<RoutineState>> endOfFrameQueue_;
    std::vector<std::shared_ptr<RoutineState>> physicsQueue_;
};

// --- awaitables
// ---------------------------------------------------------------------------------------------

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Scaled game seconds; resumes on the first frame at or after the due time (0 = next frame).
inline WaitAwaiter Wait(float seconds) {
    return {WaitKind::Seconds, seconds, {}};
}
inline WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::Realtime, seconds, {}};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
// Resumes after rendering; issued during that phase, it waits for the next frame's end.
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
inline WaitAwaiter NextPhysicsStep() {
    return {WaitKind::PhysicsStep, 0, {}};
}
// Checked once a frame from the next frame on.
inline WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {WaitKind::Until, 0, std::move(pred)};
}
inline WaitAwaiter WaitWhile(std::function<bool()> pred) {
    return {WaitKind::Until, 0, [p = std::move(pred)] { return !p(); }};
}

}  // namespace engine
