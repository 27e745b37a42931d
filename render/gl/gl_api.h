#pragma once
// The one place GL is included. Desktop builds call libGL's core-profile entry points directly; a GLES 3
// port swaps these includes for <GLES3/gl3.h> and sets ARENA_GLES, and every shader keeps compiling
// because they are written in the subset both dialects accept.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <string_view>

namespace render::gl {

// The version line and precision statements that start every shader of this build.
std::string_view ShaderPrelude();

// Logs (once per distinct place) any pending GL error; returns false when there was one.
bool CheckErrors(std::string_view where);

}  // namespace render::gl
