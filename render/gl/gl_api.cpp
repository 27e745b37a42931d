/*
 * Supplies the text that starts each shader and drains GL's error flags into the log.
 */
#include "render/gl/gl_api.h"

#include <set>
#include <string>

#include "engine/core/debug.h"

namespace render::gl {

std::string_view ShaderPrelude() {
#ifdef ARENA_GLES
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

bool CheckErrors(std::string_view where) {
    static std::set<std::string> reported;  // a broken state repeats every frame; say it once
    bool clean = true;
    // Each glGetError call hands back one flag, so loop until none is left; otherwise an old error
    // would be blamed on a later place.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        clean = false;
        std::string key = std::string(where) + "#" + std::to_string(error);
        if (reported.insert(key).second)
            engine::Debug::LogErrorf("GL error 0x{:04x} after {}", static_cast<unsigned>(error), where);
    }
    return clean;
}

}  // namespace render::gl
