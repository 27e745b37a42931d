#pragma once
// dynamic_cast from a component to any class, remembered per concrete type. The standard cast walks the
// class tree comparing type names, and the engine asks the same few questions of every component every
// frame (is it a Behaviour, a Graphic, a layout controller). Classes use no virtual inheritance, so a
// concrete type always converts by the same offset, or never.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/component.h"

namespace engine {

template <typename T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*c);
    auto [it, added] = offsets.try_emplace(type, kNone);
    if (added) {
        T* t = dynamic_cast<T*>(c);
        if (t) it->second = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
        return t;
    }
    if (it->second == kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
}

template <typename T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
