#pragma once
// Small helpers that let physics components keep engine-private state while their default copy (used by
// Instantiate) stays correct: a copy is a new collider or body, so it starts unregistered.
#include <cstdint>

namespace engine::physics_detail {

// A pointer to state owned by the physics world; copies start empty.
template <typename T>
class StateSlot {
public:
    StateSlot() = default;
    StateSlot(const StateSlot&) noexcept {}
    StateSlot& operator=(const StateSlot&) noexcept { return *this; }

    T* get() const { return state_; }
    void set(T* state) { state_ = state; }

private:
    T* state_ = nullptr;
};

// A number that grows with every construction, copies included: the creation order of colliders.
class CreationSerial {
public:
    CreationSerial() : value_(++counter_) {}
    CreationSerial(const CreationSerial&) noexcept : CreationSerial() {}
    CreationSerial& operator=(const CreationSerial&) noexcept { return *this; }

    uint32_t value() const { return value_; }

private:
    static inline uint32_t counter_ = 0;
    uint32_t value_;
};

}  // namespace engine::physics_detail
