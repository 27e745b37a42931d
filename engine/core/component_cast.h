#pragma once
// dynamic_cast from a component to any class, remembered per concrete type. The standard cast walks the
// class tree comparing type names, and the engine asks the same few questions of every component every
// frame (is it a Behaviour, a Graphic, a layout controller). Classes use no virtual inheritance, so a
// concrete type always converts by the same offset, or never.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/component.h"

namespace engine {

template <typename T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    // Direct-mapped by concrete type; two types sharing a slot only cost a fresh cast now and then.
    constexpr int kSlotBits = 7;
    thread_local Slot slots[1 << kSlotBits];
    const std::type_info* type = &typeid(*c);
    const auto hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    Slot& slot = slots[hash >> (64 - kSlotBits)];
    if (slot.type != type) {
        T* t = dynamic_cast<T*>(c);
        slot.type = type;
        slot.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNone;
        return t;
    }
    if (slot.offset == kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
}

template <typename T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
