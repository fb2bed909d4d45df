/*
 * Implements the copy-on-first-use material shared by renderers, and the registries that list
 * enabled mesh renderers and outlines.
 */
#include "engine/render/renderer.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    owns_material_ = false;
}

Material& Renderer::material() {
    if (!owns_material_) {
        // Later calls return this same copy until SetSharedMaterial clears the ownership flag;
        // with no material assigned, a default one is made.
        material_ = material_ ? material_->Clone() : std::make_shared<Material>();
        owns_material_ = true;
    }
    return *material_;
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

ActiveSet<MeshRenderer>& MeshRenderer::Registry() {
    static ActiveSet<MeshRenderer> set;
    return set;
}

ActiveSet<Outline>& Outline::Registry() {
    static ActiveSet<Outline> set;
    return set;
}

}  // namespace engine
