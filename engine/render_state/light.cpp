/*
 * Registers the light with RenderRegistry on enable and removes it on disable, destroy and
 * destruction, so Remove can run repeatedly for one light.
 */
#include "engine/render_state/light.h"

#include "engine/core/transform.h"
#include "engine/render_state/render_registry.h"

namespace engine {

Light::~Light() {
    RenderRegistry::Remove(this);
}

Vector3 Light::direction() const {
    return transform() ? transform()->forward() : Vector3::forward();
}

void Light::OnEnable() {
    RenderRegistry::Add(this);
}

void Light::OnDisable() {
    RenderRegistry::Remove(this);
}

void Light::OnDestroy() {
    RenderRegistry::Remove(this);
}

}  // namespace engine
