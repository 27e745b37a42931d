#pragma once
// Draws a mesh with this object's transform and materials (one material per mesh; extra materials draw the
// same mesh again, e.g. a dissolve overlay). The mesh lives here too: there is no separate mesh filter.
// A renderer may name a bone array and a root bone for components that hand one renderer's bones to others;
// drawing ignores them (pieces that ride bones follow them as objects, without skinning).
#include <vector>

#include "engine/core/transform.h"
#include "engine/render_state/mesh.h"
#include "engine/render_state/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    ~MeshRenderer() override;

    MeshPtr mesh;                       // shared; null draws nothing
    std::vector<Ref<Transform>> bones;  // the bone array, in the mesh's bone order; may be empty
    Ref<Transform> rootBone;            // the bone the others hang from; may be empty

    // The mesh's bounds (empty box at the origin without a mesh).
    Bounds localBounds() const override { return mesh ? mesh->bounds : Bounds(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
