#pragma once
// Makes components by type name at run time (for code that picks a component class from data).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class ComponentFactory {
public:
    using Make = std::function<std::unique_ptr<Component>()>;
    static void Register(std::string typeName, Make make);
    template <typename T>
    static void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    // Null when nothing is registered under the name.
    static std::unique_ptr<Component> Create(std::string_view typeName);
};

}  // namespace engine
