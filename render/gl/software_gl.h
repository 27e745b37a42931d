#pragma once
// Tells a software rasteriser from a GPU: there every extra sample a pixel costs frame time directly, so
// shown windows smooth edges more cheaply.
#include <string>
#include <string_view>

namespace render::gl {

// Whether a GL_RENDERER string names a software rasteriser (Mesa's llvmpipe, softpipe or swrast).
bool IsSoftwareRasterizer(std::string_view glRenderer);
// The current context's GL_RENDERER string ("" without a context).
std::string CurrentRendererName();

}  // namespace render::gl
