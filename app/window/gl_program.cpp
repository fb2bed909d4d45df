/*
 * Builds a GLSL program from two sources and sets its uniforms by name. Build compiles both
 * stages, links them and swaps the result in; Set finds the uniform through Location and its
 * cache. Set writes to the program in use, so Use has to come first.
 */
#include "app/window/gl_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace app {
namespace {

// GL's length counts the closing zero. The buffer has at least one zeroed char, so an object
// without a log gives an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

// Returns 0 on failure, which GL never uses as the id of a shader.
GLuint Compile(GLenum stage, const char* source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) {
            *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     " shader: " + InfoLog(shader, false);
        }
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is just flagged here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Reached after a successful link, so a failed Build leaves the previous program usable. The
    // cached locations belonged to that program and must go with it.
    if (id_ != 0) glDeleteProgram(id_);
    id_ = program;
    locations_.clear();
    return true;
}

// A name the program lacks gives -1, which is cached too. GL ignores writes to -1, so callers may
// set uniforms that a shader variant has left out.
GLint GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint location = glGetUniformLocation(id_, name);
    locations_.emplace(name, location);
    return location;
}

// Samplers are set here as well: the value is the texture unit, not the texture's id.
void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const engine::Vec2& v) {
    glUniform2fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const engine::Vec3& v) {
    glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const engine::Vec4& v) {
    glUniform4fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const engine::Mat4& m) {
    // GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace app
