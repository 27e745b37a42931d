/*
 * Builds scene objects and carries out the component and behaviour calls that need the complete
 * GameObject. Objects own their components, while the world owns the objects and is told of each
 * change to activity, components or enabled state. Messages travel from a behaviour to its object,
 * then to each created component's matching handlers.
 */
#include "engine/core/game_object.h"

#include "engine/core/component_factory.h"
#include "engine/core/debug.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string n, std::unique_ptr<Transform> transform) : Object(std::move(n)) {
    if (!transform) transform = std::make_unique<Transform>();
    // The raw pointer is taken before the move below empties the unique_ptr; the transform stays
    // first in the list, which owns it.
    transform_ = transform.get();
    transform_->owner_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::move(name), nullptr, parent);
}

GameObject* GameObject::CreateWith(std::string name, std::unique_ptr<Transform> transform,
                                   Transform* parent) {
    // Ownership passes to the world here; the caller gets a plain pointer.
    GameObject* obj = World::Get().Adopt(std::make_unique<GameObject>(std::move(name), std::move(transform)));
    if (parent)
        obj->transform_->SetParent(parent, false);
    else
        World::Get().OnHierarchyChanged(obj, false);
    return obj;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    // Templates included: nothing under one is active, and the active check comes first.
    World::Get().ForEachObject(
        [&](GameObject* o) {
            // The walk goes on after a match, so the null check on found is what keeps the first
            // one.
            if (!found && o->activeInHierarchy() && o->name == name) found = o;
        },
        /*includeTemplates=*/true);
    return found;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, because the world needs the old state to tell whether activity
    // really changed. Under an inactive parent it is false before the call, whatever the object's
    // own flag says.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    World::Get().OnHierarchyChanged(this, was);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    // A refused component is destroyed when this function returns, as the unique_ptr still owns
    // it.
    if (dynamic_cast<Transform*>(component.get())) {
        Debug::LogErrorf("AddComponent: '{}' already has its transform", name);
        return nullptr;
    }
    Component* raw = component.get();
    // The owner is set before the world hears of the component, since creation and enable
    // callbacks may run inside that call and ask for the object.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    World::Get().OnComponentAdded(this, raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    auto c = ComponentFactory::Create(typeName);
    if (!c) {
        Debug::LogErrorf("AddComponent: no component type named '{}'", typeName);
        return nullptr;
    }
    return AddComponent(std::move(c));
}

bool GameObject::SendMessage(std::string_view message, const MessageArg& arg) {
    // A handler may destroy this object, so self is tested before components_ is touched again.
    // Indexing also survives a handler adding components, which can reallocate the vector.
    Ref<GameObject> self(this);
    bool handled = false;
    // A component that has not run its creation step is not there yet for messages.
    for (size_t i = 0; self && i < components_.size(); ++i)
        if (components_[i]->created_ && components_[i]->ReceiveMessage(message, arg)) handled = true;
    return handled;
}

// --- Component and Behaviour bodies that need GameObject ---

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

const std::string& Component::tag() const {
    // Static, so the reference returned for a component without an owner stays valid.
    static const std::string none;
    return owner_ ? owner_->tag : none;
}

bool Component::CompareTag(std::string_view t) const {
    return owner_ && owner_->tag == t;
}

bool Component::ReceiveMessage(std::string_view message, const MessageArg& arg) {
    bool handled = false;
    const Ref<Component> self(this);  // a handler may destroy its own object at once
    for (size_t i = 0; self && i < handlers_.size(); ++i) {
        if (handlers_[i].name != message) continue;
        // Copied so that the function stays alive while it runs, even if the handler destroys this
        // component or changes the handler list.
        auto call = handlers_[i].call;
        call(this, arg);
        handled = true;
    }
    return handled;
}

bool Component::HandlesMessage(std::string_view message) const {
    for (auto& h : handlers_)
        if (h.name == message) return true;
    return false;
}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again returns early, so it triggers no callbacks.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::Get().OnBehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return live_;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // An inactive host gets a warning and an empty handle. Only the object's activity is tested
    // here, not the behaviour's enabled flag.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarningf("StartRoutine: '{}' is inactive, so the routine of {} did not start",
                           gameObject() ? gameObject()->name : std::string("?"), TypeName());
        return {};
    }
    return Routines::Get().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    Routines::Get().Stop(handle, this);
}
void Behaviour::StopAllRoutines() {
    Routines::Get().StopAll(this);
}

bool Behaviour::SendMessage(std::string_view message, const MessageArg& arg) const {
    return gameObject() && gameObject()->SendMessage(message, arg);
}

}  // namespace engine
