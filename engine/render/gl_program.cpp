/*
 * Turns a pair of shader sources into a linked GL program, passing the first failure back as text.
 * Each failing path deletes the GL objects it made, so the caller owns something only when the
 * result is not 0.
 */
#include "engine/render/gl_program.h"

#include <GLES3/gl3.h>

#include <array>

namespace engine {
namespace {

void keepFirst(std::string& error, const std::string& message) {
    if (error.empty()) error = message;
}

GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    keepFirst(error, std::string("shader does not compile: ") + log.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

uint32_t buildGlProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    // Both stages have been compiled by now, so either may be 0; glDeleteShader ignores that
    // value, and the one that did compile is released.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, the shaders are only flagged for deletion; GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    std::array<char, 2048> log{};
    glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
    keepFirst(error, std::string("shader does not link: ") + log.data());
    glDeleteProgram(program);
    return 0;
}

}  // namespace engine
