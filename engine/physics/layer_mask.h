#pragma once
// Bit masks over the 32 object layers, as the physics queries take them.
#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: masks convert freely to and from int
    constexpr operator int() const { return value; }

    // Mask with the bit of every listed layer (0..31) set; out-of-range layers are logged and skipped.
    static int GetMask(std::initializer_list<int> layers);
    template <typename... Layers>
    static int GetMask(Layers... layers) {
        return GetMask({static_cast<int>(layers)...});
    }
    // True when layer (0..31) is in mask.
    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
    }
};

}  // namespace engine
