#pragma once
// A named node of the scene: a transform, an ordered list of components, a tag, a layer and an active flag.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject : public Object {
public:
    // Use GameObject::Create (or Instantiate): the engine owns every object.
    explicit GameObject(std::string name, std::unique_ptr<Transform> transform = nullptr);
    ~GameObject() override;

    // Creates an object in the current scene (or the template store while a template is being built).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Same, with a custom transform type (UI objects use a RectTransform).
    static GameObject* CreateWith(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
    // First enabled component of type T on an active object of the scene, or null.
    template <typename T>
    static T* FindObjectOfType();
    template <typename T>
    static std::vector<T*> FindObjectsOfType();
    // First active object of the scene with that name.
    static GameObject* Find(std::string_view name);

    Transform* transform() const { return transform_; }
    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeCache_; }
    // Runs creation/enable (or disable) callbacks for the subtree synchronously.
    void SetActive(bool active);

    // Adds and, if the object is live, creates and enables the component inside the call.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // Adds a component made by the factory registered under typeName; null (logged) when unknown.
    Component* AddComponent(std::string_view typeName);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every handler registered under name on this object's created components, in component order;
    // true when at least one component handled it.
    bool SendMessage(std::string_view name, const MessageArg& arg = {});

    // True for template objects (never updated, never drawn, kept across scene loads).
    bool isTemplate() const { return isTemplate_; }
    bool isPendingDestroy() const { return pendingDestroy_; }

private:
    friend class World;
    friend class Transform;
    friend class Instantiator;
    friend class Templates;

    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;  // transform first
    bool activeSelf_ = true;
    mutable bool activeCache_ = false;  // activeInHierarchy as of the last hierarchy/active change
    bool isTemplate_ = false;
    bool pendingDestroy_ = false;
    bool dontDestroyOnLoad_ = false;
    size_t worldIndex_ = 0;
};

// --- component lookups defined here, where GameObject is complete ---

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
        if (auto* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    auto own = GetComponents<T>();
    out.insert(out.end(), own.begin(), own.end());
    for (Transform* child : transform_->children()) {
        auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent() const {
    return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return owner_ ? owner_->GetComponents<T>() : std::vector<T*>{};
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
