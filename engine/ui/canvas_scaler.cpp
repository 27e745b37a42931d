/*
 * Turns a window size into one canvas scale: a constant-size canvas returns its own factor,
 * otherwise the width and height ratios to the reference resolution are reduced to one number by
 * the match mode. Unusable input is logged and gives 1.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        if (scaleFactor > 1e-4f) return scaleFactor;
        Debug::LogErrorf("CanvasScaler on '{}': scale factor {} is not positive; using 1",
                         gameObject() ? gameObject()->name : "?", scaleFactor);
        return 1;
    }
    // Negated comparisons also catch NaN, which a plain <= 0 test would let through to the
    // divisions.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0) || !(screenWidth > 0 && screenHeight > 0)) {
        Debug::LogErrorf("CanvasScaler on '{}': reference {}x{} or screen {}x{} is empty; using scale 1",
                         gameObject() ? gameObject()->name : "?", referenceResolution.x,
                         referenceResolution.y, screenWidth, screenHeight);
        return 1;
    }
    const float w = screenWidth / referenceResolution.x;
    const float h = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blending logarithms lets opposite ratios cancel: w = 2, h = 0.5 at match 0.5 give 1 and -1,
    // so 0 and scale 1; a linear blend would give 1.25.
    const float logScale = std::log2(w) + (std::log2(h) - std::log2(w)) * match;
    return std::exp2(logScale);
}

}  // namespace engine
