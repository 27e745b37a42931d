#pragma once
// A multicast event. Subscriptions may be tied to an owner and lapse when it is destroyed.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

template <typename... Args>
class Event {
public:
    using Id = uint64_t;

    Id Subscribe(std::function<void(Args...)> fn) { return Add(std::move(fn), nullptr, false); }
    // Lapses silently once owner is destroyed.
    Id Subscribe(Object* owner, std::function<void(Args...)> fn) { return Add(std::move(fn), owner, true); }
    void Unsubscribe(Id id) {
        for (auto& s : subs_)
            if (s.id == id) s.fn = nullptr;
        Sweep();
    }
    void UnsubscribeAll(const Object* owner) {
        for (auto& s : subs_)
            if (s.owned && s.owner.rawTarget() == owner) s.fn = nullptr;
        Sweep();
    }
    void Clear() { subs_.clear(); }
    size_t count() const {
        return std::count_if(subs_.begin(), subs_.end(),
                             [](const Sub& s) { return s.fn && (!s.owned || s.owner); });
    }

    // Calls subscribers in subscription order; those added during the call wait for the next one.
    void Invoke(Args... args) {
        // Ids grow in subscription order, so the newest id now marks the end even after a Clear
        // during the call has put later subscribers into the slots walked here.
        const Id last = nextId_;
        ++depth_;
        for (size_t i = 0; i < subs_.size() && subs_[i].id <= last; ++i) {
            if (!subs_[i].fn || (subs_[i].owned && !subs_[i].owner)) continue;
            auto fn = subs_[i].fn;  // a subscriber may unsubscribe itself
            fn(args...);
        }
        --depth_;
        Sweep();
    }

private:
    struct Sub {
        Id id;
        std::function<void(Args...)> fn;
        Ref<Object> owner;
        bool owned;
    };
    // Drops ended subscriptions, except during a call (its loop still walks them); an event that is
    // rarely raised must not grow with every subscribe and unsubscribe.
    void Sweep() {
        if (depth_ > 0) return;
        subs_.erase(std::remove_if(subs_.begin(), subs_.end(),
                                   [](const Sub& s) { return !s.fn || (s.owned && !s.owner); }),
                    subs_.end());
    }
    Id Add(std::function<void(Args...)> fn, Object* owner, bool owned) {
        Sweep();
        Id id = ++nextId_;
        subs_.push_back({id, std::move(fn), Ref<Object>(owner), owned});
        return id;
    }
    std::vector<Sub> subs_;
    Id nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
