#pragma once
// Chooses the scale factor of a screen-space canvas, so that a layout made for the reference resolution fills
// any window.
#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace engine {

class CanvasScaler : public Behaviour {
    ENGINE_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;                  // ConstantPixelSize
    Vector2 referenceResolution{540, 960};  // ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 = match width, 1 = match height (log-interpolated)

    // The canvas scale factor for a screen of that size; bad settings log once and fall back to 1.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
