#pragma once
// Deep copies of objects. Handles inside the copied tree point at the copy; handles outside are kept.
#include "engine/core/game_object.h"

namespace engine {

// Copies original (a template or a live object) with its subtree. Creation and enable callbacks of the copy
// run inside the call when it is active in the hierarchy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Copies the component's object and returns the matching component of the copy.
template <typename T>
T* Instantiate(const T* component, Transform* parent = nullptr, bool worldPositionStays = false);
template <typename T>
T* Instantiate(const T* component, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr);

namespace detail {
// Copies and returns the copy of `find` (a component of original's tree) through out.
GameObject* InstantiateTracking(const GameObject* original, const Component* find, Component** out,
                                Transform* parent, bool worldPositionStays, const Vector3* position,
                                const Quaternion* rotation);
}  // namespace detail

template <typename T>
T* Instantiate(const T* component, Transform* parent, bool worldPositionStays) {
    if (!component) return nullptr;
    Component* out = nullptr;
    detail::InstantiateTracking(component->gameObject(), component, &out, parent, worldPositionStays, nullptr,
                                nullptr);
    return static_cast<T*>(out);
}

template <typename T>
T* Instantiate(const T* component, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!component) return nullptr;
    Component* out = nullptr;
    detail::InstantiateTracking(component->gameObject(), component, &out, parent, false, &position,
                                &rotation);
    return static_cast<T*>(out);
}

}  // namespace engine
