#pragma once
// One hidden 540 x 960 GL context for the whole test binary (SDL's offscreen driver on Mesa's EGL).
#include <gtest/gtest.h>

#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "render/frame/draw_list.h"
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

// A test on the shared context, failed at SetUp where there is none.
class OffscreenGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(OffscreenGl::Get().renderer, nullptr) << "no offscreen GL: " << OffscreenGl::Get().failure;
    }
};

// A 60-degree camera at position looking at lookAt over the context's aspect, clear its clear colour.
render::CameraView CameraAt(const engine::Vector3& position, const engine::Vector3& lookAt,
                            const engine::Color& clear, float farPlane);
// Where a world point lands in the read-back image (y counted from the top).
engine::Vector2 ScreenPoint(const render::CameraView& view, const engine::Vector3& world);
// Draws frame into the shared context and reads it back.
render::Image Render(const render::DrawList& frame);

}  // namespace test
