#pragma once
// Base of everything drawn from a transform: materials (shared, or a per-renderer instance made on first
// access of material()), world bounds, shadow casting and sorting order. Enabled and active renderers are
// listed in the RenderRegistry by their concrete classes.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "engine/render_state/material.h"

namespace engine {

enum class ShadowCastingMode { Off, On };

class Renderer : public Behaviour {
public:
    Renderer() = default;
    // A copy shares its source's materials and owns none of them, so its first material() makes its own.
    Renderer(const Renderer& other);

    // --- materials ---
    // The first material as assigned, possibly shared with other renderers. Null when there is none.
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    // This renderer's own copy of the first material, made on first access; changing it changes no other
    // renderer. With no material at all, a default opaque white one is made.
    MaterialPtr material();
    // Gives this renderer the material as its own (no copy is made on later access).
    void SetMaterial(MaterialPtr material);
    // Own copies of every material (see material()).
    const std::vector<MaterialPtr>& materials();

    // --- drawing ---
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;  // later draws on top among transparent renderers of the same queue

    // Axis-aligned world-space box around what is drawn.
    virtual Bounds bounds() const;
    // Local-space box of what is drawn (before the transform).
    virtual Bounds localBounds() const { return Bounds(); }

private:
    void MakeOwn(size_t index);

    std::vector<MaterialPtr> materials_;
    std::vector<bool> owned_;  // parallel to materials_: this renderer made or was given the instance
};

}  // namespace engine
