#pragma once
// The offscreen window and renderer the frame benchmarks draw with.
#include <benchmark/benchmark.h>

#include <string>

#include "render/scene_renderer.h"
#include "render/window.h"

namespace bench {

struct OffscreenRenderer {
    render::Window::OpenResult opened;  // holds the window and its context open
    render::SceneRenderer renderer;
};

// Opens a width x height offscreen window into out and starts its renderer; false, with the benchmark
// skipped and the reason given, when either fails.
inline bool OpenOffscreen(benchmark::State& state, int width, int height, OffscreenRenderer& out) {
    render::WindowOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    out.opened = render::Window::Open(options);
    if (!out.opened.window) {
        state.SkipWithError(("no offscreen GL: " + out.opened.message).c_str());
        return false;
    }
    if (!out.renderer.Init()) {
        state.SkipWithError("the renderer does not start");
        return false;
    }
    return true;
}

}  // namespace bench
