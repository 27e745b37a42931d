#pragma once
// A component base whose Instance finds the one active T of the loaded scene on first use. The handle is
// static and weak: a component destroyed by a reload reads as empty, so the next read finds the new one.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/core.h"

namespace game {

template <typename T>
class Singleton : public engine::Behaviour {
public:
    // The scene's T (the first one found wins and stays while it lives); empty, with a log line, when
    // the scene has none.
    static engine::Ref<T> Instance() {
        if (!instance) instance = engine::GameObject::FindObjectOfType<T>();
        if (!instance)
            engine::Debug::Log("An instance of " + FullName() +
                               " is needed in the scene, but there is none.");
        return instance;
    }

private:
    static std::string FullName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }

    static inline engine::Ref<T> instance;
};

}  // namespace game
