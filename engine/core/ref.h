#pragma once
// Weak handles: a Ref tests empty once its target is destroyed. While a copy of an object tree is being
// made, every Ref constructed is recorded so that references into the copied tree can be pointed at the copy.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/object.h"

namespace engine {

class RefBase;

namespace detail {
// Active only inside Instantiate; null otherwise, so Ref copies cost one pointer test.
struct CloneContext {
    virtual void Track(RefBase* ref) = 0;
    virtual void Untrack(RefBase* ref) = 0;
};
extern CloneContext* gCloneContext;
[[noreturn]] void AbortEmptyRef(const char* typeName);
}  // namespace detail

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* target) { Assign(target); }
    RefBase(const RefBase& other) : target_(other.target_), token_(other.token_) { TrackIfCloning(); }
    RefBase(RefBase&& other) noexcept : target_(other.target_), token_(std::move(other.token_)) {
        TrackIfCloning();
    }
    RefBase& operator=(const RefBase& other) {
        target_ = other.target_;
        token_ = other.token_;
        return *this;
    }
    RefBase& operator=(RefBase&& other) noexcept {
        target_ = other.target_;
        token_ = std::move(other.token_);
        return *this;
    }
    ~RefBase() {
        if (detail::gCloneContext) detail::gCloneContext->Untrack(this);
    }

    // The target, or null once it is destroyed (or never set).
    Object* object() const { return token_.expired() ? nullptr : target_; }
    explicit operator bool() const { return object() != nullptr; }
    void Reset() {
        target_ = nullptr;
        token_.reset();
    }
    // Used by the copy machinery to point a handle at the copy of its target.
    void Retarget(Object* target) { Assign(target); }
    Object* rawTarget() const { return target_; }

protected:
    void Assign(Object* target) {
        target_ = target;
        if (target)
            token_ = target->aliveToken();
        else
            token_.reset();
    }

private:
    void TrackIfCloning() {
        if (detail::gCloneContext && target_) detail::gCloneContext->Track(this);
    }

    Object* target_ = nullptr;
    std::weak_ptr<const char> token_;
};

template <typename T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(Upcast(target)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : RefBase(other) {}
    Ref(const Ref&) = default;
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    Ref& operator=(T* target) {
        Assign(Upcast(target));
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return object() != nullptr; }
    bool operator!() const { return object() == nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator!=(const Ref& a, std::nullptr_t) { return static_cast<bool>(a); }
    template <typename U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.object() == b.object();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    static Object* Upcast(T* target) { return target; }
    T* Checked() const {
        T* p = get();
        if (!p) detail::AbortEmptyRef(typeid(T).name());
        return p;
    }
};

// Casts a handle down the hierarchy; empty when the target is not a U.
template <typename U, typename T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace engine
