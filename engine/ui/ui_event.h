#pragma once
// A list of listeners for a UI action (a button's click, a scroll view's movement). Listeners bound in
// content with AddPersistentListener call a component's method through a handle, so a copy made by
// Instantiate calls its own copy of the target; RemoveAllListeners removes only the listeners added at run
// time.
#include <functional>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

template <typename... Args>
class UIEvent {
public:
    // A run-time listener.
    void AddListener(std::function<void(Args...)> fn) {
        if (fn) runtime_.push_back({Ref<Object>(), false, [fn](Object*, Args... a) { fn(a...); }});
    }
    // A run-time listener calling target's method; skipped once the target is destroyed.
    template <typename T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        if (target && method) runtime_.push_back(Bind(target, method));
    }
    // A content binding: kept by RemoveAllListeners, re-pointed at the copy's target by Instantiate.
    template <typename T>
    void AddPersistentListener(T* target, void (T::*method)(Args...)) {
        if (target && method) persistent_.push_back(Bind(target, method));
    }
    // Removes the run-time listeners (content bindings stay).
    void RemoveAllListeners() { runtime_.clear(); }
    void RemoveAllPersistentListeners() { persistent_.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    int listenerCount() const { return static_cast<int>(persistent_.size() + runtime_.size()); }

    // Calls content bindings, then run-time listeners, in the order they were added. Listeners added during
    // the call wait for the next one.
    void Invoke(Args... args) {
        auto persistent = persistent_;
        auto runtime = runtime_;
        for (auto* list : {&persistent, &runtime}) {
            for (auto& l : *list) {
                if (l.bound && !l.target) continue;
                l.call(l.target.get(), args...);
            }
        }
    }

private:
    struct Listener {
        Ref<Object> target;
        bool bound;
        std::function<void(Object*, Args...)> call;
    };
    template <typename T>
    static Listener Bind(T* target, void (T::*method)(Args...)) {
        return {Ref<Object>(static_cast<Object*>(target)), true, [method](Object* o, Args... a) {
                    if (auto* t = dynamic_cast<T*>(o)) (t->*method)(a...);
                }};
    }
    std::vector<Listener> persistent_;
    std::vector<Listener> runtime_;
};

}  // namespace engine
