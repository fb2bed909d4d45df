/*
 * Finds the GPU copy of an engine object by id, makes its entry on first use and stamps it with
 * the current frame. Meshes and plain textures are uploaded again only when the recorded version
 * differs. EndFrame drops idle entries by those stamps, so returned pointers and names last only
 * until a sweep removes their entry.
 */
#include "app/window/gpu_cache.h"

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace app {

const GlMesh* GpuCache::MeshFor(const engine::Mesh& mesh) {
    auto& slot = meshes_[mesh.id()];
    if (!slot) slot = std::make_unique<MeshEntry>();
    slot->lastUsed = frame_;
    if (slot->version != mesh.version()) {
        slot->version = mesh.version();
        // The version is recorded for an invalid mesh too, so it is not examined again until it
        // changes; an older GPU copy stays but is not handed out.
        slot->valid = mesh.IsValid() && mesh.triangleCount() > 0;
        if (slot->valid) {
            slot->gl.Upload(mesh.positions(), mesh.normals(), mesh.uvs(), mesh.colors(),
                            mesh.indices());
        }
    }
    return slot->valid ? &slot->gl : nullptr;
}

GLuint GpuCache::TextureFor(const engine::Texture& texture) {
    if (texture.isRenderTarget()) {
        GlRenderTarget* target = TargetFor(texture);
        return target ? target->colorTexture() : 0;
    }
    auto& slot = textures_[texture.id()];
    if (!slot) slot = std::make_unique<TextureEntry>();
    slot->lastUsed = frame_;
    if (slot->version != texture.version()) {
        slot->version = texture.version();
        slot->gl.Upload(texture.width(), texture.height(), texture.pixels(),
                        texture.filterMode == engine::FilterMode::kBilinear,
                        texture.wrapMode == engine::WrapMode::kRepeat);
    }
    return slot->gl.id();
}

GlRenderTarget* GpuCache::TargetFor(const engine::Texture& renderTexture) {
    auto& slot = targets_[renderTexture.id()];
    if (!slot) slot = std::make_unique<TargetEntry>();
    slot->lastUsed = frame_;
    // No version is compared here: only a new size rebuilds the target, and a failed one is tried
    // again on the next call.
    if (!slot->gl.Ensure(renderTexture.width(), renderTexture.height())) return nullptr;
    return &slot->gl;
}

void GpuCache::EndFrame() {
    auto evict = [this](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            // An entry last used in frame 30 survives the sweep at 600, being 570 frames old, and
            // goes at 660, being 630 old.
            if (frame_ - it->second->lastUsed > kKeepFrames) {
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    // Sweeping every frame would cost a walk over everything; once a second is plenty.
    if (frame_ % 60 == 0) {
        evict(meshes_);
        evict(textures_);
        evict(targets_);
    }
    ++frame_;
}

}  // namespace app
