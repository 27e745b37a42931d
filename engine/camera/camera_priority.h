#pragma once
// A virtual camera's priority: an int that remembers when it was last raised, so that among cameras of
// equal priority the one raised (or activated) last can win.
#include <cstdint>

namespace engine {

class CameraPriority {
public:
    CameraPriority(int value = 10) : value_(value) {}  // implicit: a priority reads and writes as an int
    CameraPriority(const CameraPriority&) = default;
    // Assigning another priority assigns its value (the raise rule applies as for an int).
    CameraPriority& operator=(const CameraPriority& other) { return *this = other.value_; }
    // A higher value than before counts as a raise.
    CameraPriority& operator=(int value);
    CameraPriority& operator+=(int delta) { return *this = value_ + delta; }
    CameraPriority& operator-=(int delta) { return *this = value_ - delta; }

    operator int() const { return value_; }
    int value() const { return value_; }
    // Order of the last raise or activation; later is larger.
    uint64_t stamp() const { return stamp_; }
    // Marks an activation: this camera now wins ties against every camera raised before.
    void Touch();

private:
    int value_;
    uint64_t stamp_ = 0;
};

}  // namespace engine
