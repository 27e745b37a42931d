#pragma once
// The template store: objects built once per process, inactive, never updated or drawn, kept across loads.
#include <functional>
#include <map>
#include <string>

#include "engine/core/game_object.h"

namespace engine {

class Templates {
public:
    // A new template root; build its children and components under it.
    static GameObject* Create(const std::string& name, std::unique_ptr<Transform> transform = nullptr);
    // Registers a builder that runs on first Get.
    static void Define(const std::string& name, std::function<void(GameObject* root)> builder);
    // The template, built on first use; null (logged) when unknown.
    static GameObject* Get(const std::string& name);
    static bool Has(const std::string& name);
    static void Clear();

private:
    static std::map<std::string, Ref<GameObject>>& built();
    static std::map<std::string, std::function<void(GameObject*)>>& builders();
};

}  // namespace engine
