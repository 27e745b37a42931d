#pragma once
// The screen (window drawable or the headless size), in pixels.
namespace engine {

struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    static inline float dpi = 160;
};

}  // namespace engine
