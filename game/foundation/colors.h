#pragma once
// Colours from 0..255 channel values.
#include "engine/core/core.h"
#include "engine/math/color.h"

namespace game {

class Colors : public engine::Behaviour {
    ENGINE_COMPONENT(Colors)
public:
    // (r, g, b, a) / 255.
    static engine::Color RGBA(float r, float g, float b, float a) {
        return {r / 255, g / 255, b / 255, a / 255};
    }
    // (r, g, b) / 255, opaque.
    static engine::Color RGB(float r, float g, float b) { return {r / 255, g / 255, b / 255, 1}; }
    // color with its alpha set to a / 255.
    static engine::Color Alpha(engine::Color color, float a) {
        color.a = a / 255;
        return color;
    }
};

}  // namespace game
