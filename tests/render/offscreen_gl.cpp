#include "tests/render/offscreen_gl.h"

namespace test {

OffscreenGl& OffscreenGl::Get() {
    static OffscreenGl gl = [] {
        OffscreenGl made;
        render::WindowOptions options;
        options.offscreen = true;
        options.width = kWidth;
        options.height = kHeight;
        auto opened = render::Window::Open(options);
        if (!opened.window) {
            made.failure = opened.message;
            return made;
        }
        made.window = std::move(opened.window);
        made.renderer = std::make_unique<render::SceneRenderer>();
        if (!made.renderer->Init()) {
            made.renderer.reset();
            made.failure = "the renderer's shaders do not build";
        }
        return made;
    }();
    return gl;
}

}  // namespace test
