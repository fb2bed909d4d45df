#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform.
#include <memory>

#include "engine/render/active_set.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // Every active and enabled mesh renderer (no order).
    static const std::vector<MeshRenderer*>& Visible() { return Registry().items(); }
    // Changes whenever a renderer is shown or hidden.
    static std::uint64_t VisibleVersion() { return Registry().version(); }

    void OnEnable() override { Registry().Add(this); }
    void OnDisable() override { Registry().Remove(this); }

private:
    friend class ActiveSet<MeshRenderer>;
    static ActiveSet<MeshRenderer>& Registry();
    std::shared_ptr<Mesh> mesh_;
    std::size_t active_slot_ = ActiveSet<MeshRenderer>::kNone;
};

}  // namespace engine
