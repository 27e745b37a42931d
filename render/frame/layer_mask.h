#pragma once
// Whether a camera's culling mask draws a component's object (bit n of the mask is layer n).
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace render {

inline bool DrawnByMask(const engine::Component& component, int cullingMask) {
    const engine::GameObject* object = component.gameObject();
    if (!object) return false;
    const int layer = object->layer;
    if (layer < 0 || layer > 31) return true;  // out-of-range layers are not the mask's to hide
    return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

}  // namespace render
