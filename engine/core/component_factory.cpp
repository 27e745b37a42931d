/*
 * Maps type names to functions that build components.
 */
#include "engine/core/component_factory.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so a registration during static initialisation still finds a constructed
// map.
std::map<std::string, ComponentFactory::Make, std::less<>>& Registry() {
    static std::map<std::string, ComponentFactory::Make, std::less<>> r;
    return r;
}
}  // namespace

void ComponentFactory::Register(std::string typeName, Make make) {
    // A repeated name replaces the earlier maker.
    Registry()[std::move(typeName)] = std::move(make);
}

std::unique_ptr<Component> ComponentFactory::Create(std::string_view typeName) {
    auto it = Registry().find(typeName);
    return it == Registry().end() ? nullptr : it->second();
}

}  // namespace engine
