#pragma once
// Hides the bare body pieces a worn suit part stands in for (the bare torso under a barrel chest, the skull
// under a dome), so no bare corner pokes through the suit and no suit piece sinks into the bare body.
#include <vector>

#include "engine/core/core.h"
#include "engine/render_state/mesh_renderer.h"

namespace content::robot {

class SuitCover : public engine::Behaviour {
    ENGINE_COMPONENT(SuitCover)
public:
    engine::Ref<engine::GameObject> model;                   // the generation's model root
    std::vector<engine::Ref<engine::MeshRenderer>> covered;  // bare pieces hidden while this part is worn

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace content::robot
