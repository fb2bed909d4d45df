#pragma once
// A linked GLSL program with cached uniform locations.
#include <string>
#include <unordered_map>

#include "app/window/gl.h"
#include "engine/core/math.h"

namespace app {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's message in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    // `name` must be a string literal: locations are cached by its address, which saves
    // building and hashing a string for every uniform of every draw.
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const engine::Vec2& value);
    void Set(const char* name, const engine::Vec3& value);
    void Set(const char* name, const engine::Vec4& value);
    void Set(const char* name, const engine::Mat4& value);

private:
    GLint Location(const char* name);

    GLuint id_ = 0;
    std::unordered_map<const char*, GLint> locations_;
};

}  // namespace app
