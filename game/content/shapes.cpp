/*
 * Makes plain coloured objects: Box calls Shape, which creates the object under its parent and
 * gives it a mesh renderer with a material from Paint.
 */
#include "game/content/shapes.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game::content {

std::shared_ptr<engine::Material> Paint(const engine::Color& c, const char* shader) {
    auto m = std::make_shared<engine::Material>("floor", shader);
    m->SetColor(c);
    // Any alpha below 1 moves the material to the transparent queue, so 0.99 goes there while
    // exactly 1 keeps the default queue.
    if (c.a < 1.0f) m->SetRenderQueue(3000);
    return m;
}

engine::GameObject* Shape(const std::string& name, engine::Transform* parent,
                          engine::PrimitiveType type, const engine::Vec3& localPosition,
                          const engine::Vec3& scale, const engine::Color& color) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPosition);
    go->transform().SetLocalScale(scale);
    // Paint makes a new material on each call, so recolouring one shape's material leaves the
    // other shapes alone.
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(type), Paint(color));
    return go;
}

engine::GameObject* Box(const std::string& name, engine::Transform* parent, const engine::Vec3& at,
                        const engine::Vec3& size, const engine::Color& color) {
    return Shape(name, parent, engine::PrimitiveType::kBox, at, size, color);
}

}  // namespace game::content
