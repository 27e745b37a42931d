#pragma once
// One skin set of the big robot: its meshes (the second material reveals them through "_clip") and the
// effect locators that fly onto the robot while the set appears.
#include <vector>

#include "engine/core/core.h"
#include "engine/render_state/mesh_renderer.h"

namespace game {

struct BossSkinSet {
    std::vector<engine::Ref<engine::MeshRenderer>> partMeshList;          // at least two materials each
    std::vector<engine::Ref<engine::Transform>> skinPositionLocaterList;  // effects, particles under child 0
    std::vector<engine::Ref<engine::Transform>> skinPositionEndsLocaterList;  // their end points, by index
    engine::Ref<engine::GameObject> bossPlayer;                               // read by nothing
};

}  // namespace game
