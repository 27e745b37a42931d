// Which GL_RENDERER strings count as a software rasteriser, the rule that keeps shown windows off 4x
// multisampling there.
#include "render/gl/software_gl.h"

#include <gtest/gtest.h>

namespace {

TEST(SoftwareGl, RendererNamesAreToldApart) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Mali-G78", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render::gl::IsSoftwareRasterizer(c.renderer), c.software) << c.renderer;
}

}  // namespace
