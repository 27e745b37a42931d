/*
 * Keeps the RenderRegistry listing in step with this component's life; the destructor removes the
 * raw pointer even if no callback did.
 */
#include "engine/render_state/mesh_renderer.h"

#include "engine/render_state/render_registry.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    RenderRegistry::Remove(this);
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Add(this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Remove(this);
}

void MeshRenderer::OnDestroy() {
    RenderRegistry::Remove(this);
}

}  // namespace engine
