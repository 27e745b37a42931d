#pragma once
// A linked vertex + fragment program with cached uniform locations.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/math.h"
#include "render/gl/gl_api.h"

namespace render::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles both stages (the build's prelude, then `defines`, are prepended) and links them; on failure
    // logs the compiler's message under `name` and returns false, leaving the program unusable.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string_view defines = {});
    bool ok() const { return program_ != 0; }
    void Use() const;

    // Location of a uniform, -1 (silently ignored by GL) when the compiler removed it.
    GLint Uniform(const char* name);
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const engine::Vector2& value);
    void Set(const char* name, const engine::Vector3& value);
    void Set(const char* name, const engine::Color& value);
    void Set(const char* name, const engine::Matrix4x4& value);

private:
    GLuint program_ = 0;
    std::string name_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace render::gl
