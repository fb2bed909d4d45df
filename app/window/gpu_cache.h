#pragma once
// GPU copies of the engine's meshes and textures, keyed by their ids and refreshed when their
// version changes. Entries not used for a few seconds of frames are freed, so meshes built at
// run time and thrown away do not pile up on the GPU.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/window/gl_mesh.h"
#include "app/window/gl_texture.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace app {

class GpuCache {
public:
    // nullptr for a mesh that is not valid.
    const GlMesh* MeshFor(const engine::Mesh& mesh);
    // The GL texture name; for a render texture, its framebuffer's colour.
    GLuint TextureFor(const engine::Texture& texture);
    // The framebuffer a camera draws into for a render texture; nullptr if it cannot be made.
    GlRenderTarget* TargetFor(const engine::Texture& renderTexture);

    // Call once per frame, after drawing: frees what was not used lately.
    void EndFrame();
    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t textureCount() const { return textures_.size(); }

    static constexpr std::uint64_t kKeepFrames = 600;

private:
    struct MeshEntry {
        GlMesh gl;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        bool valid = false;
    };
    struct TextureEntry {
        GlTexture gl;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    struct TargetEntry {
        GlRenderTarget gl;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::uint64_t, std::unique_ptr<MeshEntry>> meshes_;
    std::unordered_map<std::uint64_t, std::unique_ptr<TextureEntry>> textures_;
    std::unordered_map<std::uint64_t, std::unique_ptr<TargetEntry>> targets_;
    std::uint64_t frame_ = 1;
};

}  // namespace app
