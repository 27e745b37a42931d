/*
 * Folds a list of layers into one int: 0 and 3 give 1 + 8 = 9, an empty list 0.
 */
#include "engine/physics/layer_mask.h"

#include "engine/core/debug.h"

namespace engine {

int LayerMask::GetMask(std::initializer_list<int> layers) {
    uint32_t mask = 0;
    for (int layer : layers) {
        if (layer < 0 || layer > 31) {
            Debug::LogErrorf("LayerMask::GetMask: layer {} is outside 0..31; left out of the mask", layer);
            continue;
        }
        mask |= 1u << layer;
    }
    // Layer 31 lands in the sign bit, so a mask can be negative.
    return static_cast<int>(mask);
}

}  // namespace engine
