/*
 * Copies geometry into GL buffers and draws it, once, instanced or streamed. The classes share one
 * numbering of attributes: 0 position, 1 normal, 2 uv, 3 colour, and 4 to 7 the columns of an
 * instance's matrix. GL objects are made on first use, so constructing a class needs no GL
 * context, while uploading and drawing do. Drawing leaves its vertex array bound.
 */
#include "app/window/gl_mesh.h"

#include <cstddef>
#include <vector>

namespace app {
namespace {

struct MeshVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Vec2 uv;
    engine::Vec4 color;
};

// Stores the layout in the bound vertex array and ties it to the buffer bound to GL_ARRAY_BUFFER
// at this moment, so both must be bound first. `offset` is in bytes.
void Attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

// Ids still at 0 are skipped, so a mesh that was never uploaded makes no GL call here.
GlMesh::~GlMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The positions set the vertex count; other arrays are padded or cut to it. With 4 positions and 2
// colours, vertices 2 and 3 turn white. Every index must be below that count. A second call keeps
// the ids and replaces the contents.
void GlMesh::Upload(std::span<const engine::Vec3> positions, std::span<const engine::Vec3> normals,
                    std::span<const engine::Vec2> uvs, std::span<const engine::Color> colors,
                    std::span<const std::uint32_t> indices) {
    std::vector<MeshVertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        vertices[i].position = positions[i];
        vertices[i].normal = i < normals.size() ? normals[i] : engine::Vec3{0.0f};
        vertices[i].uv = i < uvs.size() ? uvs[i] : engine::Vec2{0.0f};
        vertices[i].color = i < colors.size() ? colors[i].ToVec4() : engine::Vec4{1.0f};
    }
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, which is why the draw methods never bind the index
    // buffer themselves.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    Attribute(0, 3, stride, offsetof(MeshVertex, position));
    Attribute(1, 3, stride, offsetof(MeshVertex, normal));
    Attribute(2, 2, stride, offsetof(MeshVertex, uv));
    Attribute(3, 4, stride, offsetof(MeshVertex, color));
    glBindVertexArray(0);
    index_count_ = static_cast<GLsizei>(indices.size());
}

void GlMesh::Draw() const {
    if (index_count_ == 0) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr);
}

// Points this mesh's own vertex array at `instances` anew on each call; the buffer must hold at
// least `first` + `count` matrices.
void GlMesh::DrawInstanced(GLuint instances, std::size_t first, int count) const {
    if (index_count_ == 0 || count <= 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // GL 3.3 has no base instance: the matrices' offset goes into the attribute pointers.
    const auto stride = static_cast<GLsizei>(sizeof(engine::Mat4));
    // A matrix attribute takes four locations, one for each column. With `first` 3, column 2
    // starts at byte 3 * 64 + 2 * 16 = 224.
    for (GLuint column = 0; column < 4; ++column) {
        Attribute(kInstanceLocation + column, 4, stride,
                  first * sizeof(engine::Mat4) + column * sizeof(engine::Vec4));
        // Moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(kInstanceLocation + column, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr, count);
}

GlInstanceBuffer::~GlInstanceBuffer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

// id() is 0 until the first call, so upload before drawing with it.
void GlInstanceBuffer::Upload(std::span<const engine::Mat4> models) {
    if (vbo_ == 0) glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphans last frame's storage, as the stream buffer does.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size_bytes()), models.data(),
                 GL_STREAM_DRAW);
}

GlStreamBuffer::~GlStreamBuffer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlStreamBuffer::DrawTriangles(std::span<const ColorVertex> vertices) {
    if (vertices.empty()) return;
    // The layout is recorded once: the later glBufferData calls replace the storage but keep the
    // buffer's id. Location 1 stays off, as ColorVertex has no normal.
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const auto stride = static_cast<GLsizei>(sizeof(ColorVertex));
        Attribute(0, 3, stride, offsetof(ColorVertex, position));
        Attribute(2, 2, stride, offsetof(ColorVertex, uv));
        Attribute(3, 4, stride, offsetof(ColorVertex, color));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ColorVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

GlFullScreenTriangle::~GlFullScreenTriangle() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlFullScreenTriangle::Draw() {
    if (vao_ == 0) glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // Runs the vertex shader with gl_VertexID 0, 1 and 2.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace app
