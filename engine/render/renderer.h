#pragma once
// Renderer: the common part of everything drawn in the world (meshes, lines, particles): a
// material and shadow switches. Switching the behaviour off hides it.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    // The material as assigned, possibly shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the shared one is made and assigned,
    // so changing it changes no other renderer.
    Material& material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    bool visible() const { return isActiveAndEnabled(); }
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  // among transparent renderers: higher draws later

protected:
    Renderer() = default;

private:
    std::shared_ptr<Material> material_;
    bool owns_material_ = false;
};

}  // namespace engine
