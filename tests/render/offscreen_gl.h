#pragma once
// One hidden 540 x 960 GL context for the whole test binary (SDL's offscreen driver on Mesa's EGL).
#include <memory>

#include "render/scene_renderer.h"
#include "render/window.h"

namespace test {

struct OffscreenGl {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    std::unique_ptr<render::Window> window;
    std::unique_ptr<render::SceneRenderer> renderer;
    std::string failure;

    // The shared context; renderer is null (and failure says why) when there is no offscreen GL here.
    static OffscreenGl& Get();
};

}  // namespace test
