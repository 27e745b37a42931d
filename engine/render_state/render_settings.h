#pragma once
// Scene-wide lighting settings the renderer reads every frame.
#include "engine/math/math.h"

namespace engine {

struct RenderSettings {
    static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1};  // added to every lit surface
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogDensity = 0.01f;
    static inline Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  // used by cameras that clear to a colour
};

}  // namespace engine
