#include "game/content/ui_builders.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace game::content {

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
    rect->Place(anchor, position, size);
    auto* label = rect->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->SetColor(color);
    return label;
}

engine::Image* CreateRoundedBox(const std::string& name, engine::Transform* parent,
                                engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                const engine::Color& color) {
    engine::RectTransform* rect = engine::CreateUiObject(name, parent);
    rect->Place(anchor, position, size);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteLibrary::Get("rounded_box"));
    image->type = engine::ImageType::kSliced;
    image->SetColor(color);
    return image;
}

engine::Button* CreateButton(const std::string& name, engine::Transform* parent,
                             const std::string& label, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size, const engine::Color& color) {
    engine::Image* box = CreateRoundedBox(name, parent, anchor, position, size, color);
    CreateLabel("Label", &box->transform(), label, size.y * 0.42f, {0.5f, 0.5f}, {0, 0},
                {size.x - 20.0f, size.y - 10.0f})
        ->bold = true;
    return box->gameObject().AddComponent<engine::Button>();
}

}  // namespace game::content
