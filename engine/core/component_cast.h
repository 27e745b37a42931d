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
namespace detail {

struct CastSlot {
    const std::type_info* type;
    std::ptrdiff_t offset;  // kNoCast when the cast fails
};
inline constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
inline constexpr int kCastSlotBits = 7;
// A fresh, empty table of 1 << kCastSlotBits slots, kept until the process ends.
CastSlot* NewCastSlots();

}  // namespace detail

template <typename T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    // Per thread, and made only by threads that ask: the renderer's many worker threads never do.
    thread_local detail::CastSlot* slots = nullptr;
    if (!slots) slots = detail::NewCastSlots();
    // Direct-mapped by concrete type; two types sharing a slot only cost a fresh cast now and then.
    const std::type_info* type = &typeid(*c);
    const auto hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    detail::CastSlot& slot = slots[hash >> (64 - detail::kCastSlotBits)];
    if (slot.type != type) {
        T* t = dynamic_cast<T*>(c);
        slot.type = type;
        slot.offset =
            t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : detail::kNoCast;
        return t;
    }
    if (slot.offset == detail::kNoCast) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
}

template <typename T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
