#pragma once
// Builders of the simple coloured shapes the scenes are drawn with.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {
class Material;
}  // namespace engine

namespace game::content {

// A material of one colour; a see-through colour draws in the transparent queue.
std::shared_ptr<engine::Material> Paint(const engine::Color& c, const char* shader = "lit");
// A built-in shape at a local position and scale under `parent`.
engine::GameObject* Shape(const std::string& name, engine::Transform* parent,
                          engine::PrimitiveType type, const engine::Vec3& localPosition,
                          const engine::Vec3& scale, const engine::Color& color);
engine::GameObject* Box(const std::string& name, engine::Transform* parent, const engine::Vec3& at,
                        const engine::Vec3& size, const engine::Color& color);

}  // namespace game::content
