/*
 * Supplies shared constant vectors for scales, directions and block sizes; each is a single object
 * across all files that include the header.
 */
#pragma once
// Preset vectors (kept for designers' scripts; no component reads them).
#include "engine/math/math.h"

namespace game {

struct Vect {
    static inline const engine::Vector3 oneP2{1.2f, 1.2f, 1.2f};
    static inline const engine::Vector3 oneP5{1.5f, 1.5f, 1.5f};
    static inline const engine::Vector3 up{0, 1, 0};
    static inline const engine::Vector3 one{1, 1, 1};
    static inline const engine::Vector3 zero{0, 0, 0};
    static inline const engine::Vector3 forward{0, 0, 1};
    static inline const engine::Vector3 right{1, 0, 0};
    static inline const engine::Vector3 blockSize{12.81708f, 12.81708f, 12.81708f};
    // One unit larger than blockSize on each axis, an added amount rather than a scale factor.
    static inline const engine::Vector3 blockZoomSize{13.81708f, 13.81708f, 13.81708f};
};

}  // namespace game
