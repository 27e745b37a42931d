/*
 * OnCreate settles who survives through the shared instances_ map, which Instance reads without
 * adding entries.
 */
#include "game/foundation/dont_destroy.h"

namespace game {

engine::Ref<DontDestroy> DontDestroy::Instance(const std::string& kind) {
    auto it = instances_.find(kind);
    return it == instances_.end() ? engine::Ref<DontDestroy>() : it->second;
}

void DontDestroy::OnCreate() {
    if (kind.empty()) kind = gameObject()->name;
    // A new kind gets an empty entry here, which the assignment below fills through the reference.
    engine::Ref<DontDestroy>& instance = instances_[kind];
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
