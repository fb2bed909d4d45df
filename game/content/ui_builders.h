#pragma once
// Small builders of interface elements shared by the scenes.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Button;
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

// A rounded box (the sliced "rounded_box" sprite) at `anchor`, `position` pixels from it.
engine::Image* CreateRoundedBox(const std::string& name, engine::Transform* parent,
                                engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                const engine::Color& color);
// A rounded button with a bold white label; the caller listens to its onClick.
engine::Button* CreateButton(const std::string& name, engine::Transform* parent,
                             const std::string& label, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size, const engine::Color& color);

}  // namespace game::content
