#pragma once
// Keeps its object turned towards the main camera (a world-space label or marker stays readable).
#include "engine/core/core.h"

namespace game {

class Billboard : public engine::Behaviour {
    ENGINE_COMPONENT(Billboard)
protected:
    void OnUpdate() override;
};

}  // namespace game
