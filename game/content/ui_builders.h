#pragma once
// Small builders of interface elements shared by the scenes.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game::content {

// A screen canvas object at the given sorting order.
engine::Transform* CreateScreenCanvas(const std::string& name, int sortingOrder,
                                      engine::Transform* parent = nullptr);
// An image stretched over its parent.
engine::Image* CreateFullScreenImage(const std::string& name, engine::Transform* parent,
                                     const engine::Color& color);
// A label at `anchor` (0..1 of the parent), `position` pixels from it, `size` big.
engine::Text* CreateLabel(const std::string& name, engine::Transform* parent,
                          const std::string& text, float fontSize, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size,
                          const engine::Color& color = engine::Color::White());

}  // namespace game::content
