#pragma once
// Keeps the first object of each kind across scene loads; a later object of the same kind (the copy a
// reload builds again) destroys itself. Kinds are apart, so several surviving objects can use it at once.
#include <map>
#include <string>

#include "engine/core/core.h"

namespace game {

class DontDestroy : public engine::Behaviour {
    ENGINE_COMPONENT(DontDestroy)
public:
    std::string kind;  // what counts as the same object; empty: the object's name at creation

    // The surviving instance of a kind; empty when none lives.
    static engine::Ref<DontDestroy> Instance(const std::string& kind);

protected:
    void OnCreate() override;

private:
    static inline std::map<std::string, engine::Ref<DontDestroy>, std::less<>> instances_;
};

}  // namespace game
