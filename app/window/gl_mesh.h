#pragma once
// Geometry on the GPU: static indexed meshes (position, normal, uv, colour) and a streamed buffer
// of coloured vertices rebuilt every frame for lines and particles.
#include <cstddef>
#include <cstdint>
#include <span>

#include "app/window/gl.h"
#include "engine/core/math.h"

namespace app {

class GlMesh {
public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Missing normals or uvs (empty spans) read as zero, missing colours as white.
    void Upload(std::span<const engine::Vec3> positions, std::span<const engine::Vec3> normals,
                std::span<const engine::Vec2> uvs, std::span<const engine::Color> colors,
                std::span<const std::uint32_t> indices);
    void Draw() const;
    // Draws `count` copies, each placed by its model matrix: the Mat4s of `instances` from
    // `first` on, read at attribute locations kInstanceLocation to kInstanceLocation + 3.
    void DrawInstanced(GLuint instances, std::size_t first, int count) const;
    bool empty() const { return index_count_ == 0; }

    static constexpr GLuint kInstanceLocation = 4;

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLsizei index_count_ = 0;
};

// A triangle over the whole viewport whose corners the vertex shader makes from gl_VertexID.
class GlFullScreenTriangle {
public:
    GlFullScreenTriangle() = default;
    ~GlFullScreenTriangle();
    GlFullScreenTriangle(const GlFullScreenTriangle&) = delete;
    GlFullScreenTriangle& operator=(const GlFullScreenTriangle&) = delete;

    void Draw();

private:
    GLuint vao_ = 0;  // core GL draws nothing without one, even with no attributes
};

// The model matrices of one pass's instances, streamed every frame.
class GlInstanceBuffer {
public:
    GlInstanceBuffer() = default;
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    void Upload(std::span<const engine::Mat4> models);
    GLuint id() const { return vbo_; }

private:
    GLuint vbo_ = 0;
};

struct ColorVertex {
    engine::Vec3 position;
    engine::Vec2 uv;
    engine::Vec4 color;
};

class GlStreamBuffer {
public:
    GlStreamBuffer() = default;
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Draws the vertices as a triangle list.
    void DrawTriangles(std::span<const ColorVertex> vertices);

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
};

}  // namespace app
