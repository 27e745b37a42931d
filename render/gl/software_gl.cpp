/*
 * Recognises software GL by looking for known driver names anywhere in the renderer string.
 */
#include "render/gl/software_gl.h"

#include <array>

#include "render/gl/gl_api.h"

namespace render::gl {

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    static constexpr std::array<std::string_view, 3> kSoftware = {"llvmpipe", "softpipe", "swrast"};
    for (std::string_view name : kSoftware)
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

std::string CurrentRendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, and a std::string must not be built from that.
    return name ? name : "";
}

}  // namespace render::gl
