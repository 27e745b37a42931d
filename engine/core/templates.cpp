/*
 * Keeps named template roots, built lazily: Get returns the stored object while it lives,
 * otherwise runs the builder given to Define on a fresh root. World owns the objects and this
 * store holds only Ref handles.
 */
#include "engine/core/templates.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace engine {

std::map<std::string, Ref<GameObject>>& Templates::built() {
    static std::map<std::string, Ref<GameObject>> m;
    return m;
}
std::map<std::string, std::function<void(GameObject*)>>& Templates::builders() {
    static std::map<std::string, std::function<void(GameObject*)>> m;
    return m;
}

GameObject* Templates::Create(const std::string& name, std::unique_ptr<Transform> transform) {
    auto obj = std::make_unique<GameObject>(name, std::move(transform));
    // The flag makes World's active cache treat this root, and so its descendants, as inactive.
    obj->isTemplate_ = true;
    GameObject* raw = World::Get().Adopt(std::move(obj));
    built()[name] = Ref<GameObject>(raw);
    return raw;
}

void Templates::Define(const std::string& name, std::function<void(GameObject*)> builder) {
    builders()[name] = std::move(builder);
}

GameObject* Templates::Get(const std::string& name) {
    auto it = built().find(name);
    if (it != built().end() && it->second) return it->second.get();
    auto b = builders().find(name);
    if (b == builders().end()) {
        Debug::LogErrorf("Templates: no template named '{}'", name);
        return nullptr;
    }
    // Create stores the root before the builder runs, so a nested Get of the same name returns it
    // instead of recursing.
    GameObject* root = Create(name);
    b->second(root);
    return root;
}

bool Templates::Has(const std::string& name) {
    auto it = built().find(name);
    return (it != built().end() && it->second) || builders().count(name) > 0;
}

void Templates::Clear() {
    built().clear();
}

}  // namespace engine
