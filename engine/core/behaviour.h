#pragma once
// A component with an enabled flag and the engine's callbacks. Game classes derive from this.
#include <cstdint>
#include <functional>

#include "engine/core/component.h"

namespace engine {

class Collider;
class Routine;
struct RoutineHandle;

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy keeps the enabled flag and handlers; lifecycle state and routines start fresh.
    Behaviour(const Behaviour& other)
        : Component(other), enabled_(other.enabled_), priority_(other.priority_) {}
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable synchronously when this changes whether the behaviour is live.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine hosted by this behaviour; its first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one of this behaviour's routines; a handle of another behaviour's routine stops nothing.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Sends a named message to the components of this behaviour's object (not its children); true when
    // one of them handled it.
    bool SendMessage(std::string_view name, const MessageArg& arg = {}) const;

    // Update order: lower priority first, then enable order. Set in the constructor.
    int updatePriority() const { return priority_; }

    // --- callbacks (override what you need) ---
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // Reaching these base versions means the class has no such callback, and the world stops calling it
    // (so an override never calls them).
    virtual void OnUpdate() { callbacksAbsent_ |= kNoUpdate; }
    virtual void OnLateUpdate() { callbacksAbsent_ |= kNoLateUpdate; }
    virtual void OnFixedUpdate() { callbacksAbsent_ |= kNoFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // Pointer pressed, dragged and released over this object's collider (captured by the press).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Engine-internal lifecycle state.
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    uint64_t enableSerial_ = 0;
    size_t updateSlot_ = SIZE_MAX;  // index in the world's update list
    static constexpr uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    uint8_t callbacksAbsent_ = 0;  // per-frame callbacks found to be the empty base ones

protected:
    void SetUpdatePriority(int priority) { priority_ = priority; }

private:
    bool enabled_ = true;
    int priority_ = 0;
};

}  // namespace engine
