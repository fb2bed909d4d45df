/*
 * Creates common interface elements, each starting from a CreateUiObject rect under the given
 * parent, to which the canvas, image or text component is then added. Callers get back the piece
 * they go on working with.
 */
#include "game/content/ui_builders.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::content {

// Returns the transform and not the canvas, ready to be passed as the parent of further elements.
// Without a parent argument it receives null.
engine::Transform* CreateScreenCanvas(const std::string& name, int sortingOrder,
                                      engine::Transform* parent) {
    engine::RectTransform* rect = engine::CreateUiObject(name, parent);
    auto* canvas = rect->gameObject().AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasMode::kScreen;
    canvas->sortingOrder = sortingOrder;
    return &rect->transform();
}

engine::Image* CreateFullScreenImage(const std::string& name, engine::Transform* parent,
                                     const engine::Color& color) {
    engine::RectTransform* rect = engine::CreateUiObject(name, parent);
    rect->Stretch();
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* CreateLabel(const std::string& name, engine::Transform* parent,
                          const std::string& text, float fontSize, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, const engine::Color& color) {
    engine::RectTransform* rect = engine::CreateUiObject(name, parent);
    // The offset is measured from the anchor with y pointing up: anchor {0, 1} and position {20,
    // -30} mean 20 right of and 30 below the parent's top-left corner.
    rect->Place(anchor, position, size);
    auto* label = rect->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->SetColor(color);
    return label;
}

}  // namespace game::content
