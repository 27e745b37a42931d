/*
 * Turns shader text into a linked GL program and sends uniform values to it. Build compiles both
 * stages and links them, Use makes the program current, and the Set overloads find a location
 * through the cache in Uniform. The glUniform calls write to whichever program is current, so Use
 * has to come before Set.
 */
#include "render/gl/shader_program.h"

#include <string>

#include "engine/core/debug.h"

namespace render::gl {
namespace {

// Returns a shader the caller must delete, or 0 after logging the error. The pieces are joined
// into a std::string because glShaderSource, given no lengths, reads up to a terminating zero,
// which a string_view need not have. The defines come before the body so that its preprocessor
// lines can see them.
GLuint CompileStage(GLenum stage, std::string_view name, std::string_view defines, std::string_view body) {
    const std::string source = std::string(ShaderPrelude()) + std::string(defines) + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        engine::Debug::LogErrorf("shader '{}' ({} stage) does not compile: {}", name,
                                 stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                          std::string_view fragmentSource, std::string_view defines) {
    name_ = name;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, name, defines, vertexSource);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, name, defines, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both. The one that
    // did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it together with the program, so
    // this is right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        engine::Debug::LogErrorf("shader '{}' does not link: {}", name, log);
        glDeleteProgram(program);
        return false;
    }
    // Stored only after a successful link, so a failed first Build leaves ok() false.
    program_ = program;
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// A result of -1 is cached as well, so a missing name is asked of GL once. Look names up only
// after Build has succeeded: before that, -1 is stored and stays.
GLint ShaderProgram::Uniform(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint location = program_ ? glGetUniformLocation(program_, name) : -1;
    locations_.emplace(name, location);
    return location;
}

// Samplers are set through this overload too, with the texture unit's number as the value.
void ShaderProgram::Set(const char* name, int value) {
    glUniform1i(Uniform(name), value);
}
void ShaderProgram::Set(const char* name, float value) {
    glUniform1f(Uniform(name), value);
}
void ShaderProgram::Set(const char* name, const engine::Vector2& value) {
    glUniform2f(Uniform(name), value.x, value.y);
}
void ShaderProgram::Set(const char* name, const engine::Vector3& value) {
    glUniform3f(Uniform(name), value.x, value.y, value.z);
}
void ShaderProgram::Set(const char* name, const engine::Color& value) {
    glUniform4f(Uniform(name), value.r, value.g, value.b, value.a);
}
// GL_FALSE means the array is read column by column, with the translation in elements 12 to 14.
void ShaderProgram::Set(const char* name, const engine::Matrix4x4& value) {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, value.m);
}

}  // namespace render::gl
