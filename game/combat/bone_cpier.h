#pragma once
// Hands one renderer's bones to others, so that pieces made for one rig follow another. Nothing in the game
// calls it; it is run by hand on a scene object.
#include <vector>

#include "engine/core/core.h"
#include "engine/render_state/mesh_renderer.h"

namespace game {

class BoneCpier : public engine::Behaviour {
    ENGINE_COMPONENT(BoneCpier)
public:
    engine::Ref<engine::MeshRenderer> Source;                     // whose bones are handed on
    std::vector<engine::Ref<engine::MeshRenderer>> Destinations;  // who gets them; empty entries skipped
    std::vector<engine::Ref<engine::Transform>> Bones;            // the source's bone array, kept at Burn()

    // With a Source: keeps its bone array in Bones and gives every destination its root bone and bones.
    void Burn();
};

}  // namespace game
