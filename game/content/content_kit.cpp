/*
 * Small factories that create one scene or interface object, add its components and return a
 * pointer for the caller to adjust further. They build on one another: Box calls Shape, which uses
 * Child and Paint; UiImage and UiText start from Ui; UiButton is a UiImage with a UiText inside.
 * The functions keep no state of their own, so they can be called in whatever order the parents
 * become available.
 */
#include "game/content/content_kit.h"

#include "game/content/interface_style.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/transit_resource.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

GameObject* Child(const std::string& name, Transform* parent, const Vec3& localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPosition);
    return go;
}

std::shared_ptr<engine::Material> Paint(const Color& c, const char* shader) {
    // A new material is made on each call, so recolouring one shape later leaves the others as
    // they are.
    auto m = std::make_shared<engine::Material>("floor", shader);
    m->SetColor(c);
    // An alpha of exactly 1 keeps the material's usual queue; 0.6, say, moves it to the later one,
    // so the solid things behind it are already drawn when it blends over them.
    if (c.a < 1.0f) m->SetRenderQueue(3000);
    return m;
}

GameObject* Shape(const std::string& name, Transform* parent, engine::PrimitiveType type,
                  const Vec3& localPosition, const Vec3& scale, const Color& color) {
    GameObject* go = Child(name, parent, localPosition);
    go->transform().SetLocalScale(scale);
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(type), Paint(color));
    return go;
}

GameObject* Box(const std::string& name, Transform* parent, const Vec3& at, const Vec3& size,
                const Color& color) {
    return Shape(name, parent, engine::PrimitiveType::kBox, at, size, color);
}

void Solid(GameObject& go, const Vec3& size) {
    // The trigger flag is left alone here; a box that should only sense what enters it is made
    // with Trigger in the header.
    auto* c = go.AddComponent<engine::BoxCollider>();
    c->SetSize(size);
}

Storage* MakeStorage(const std::string& name, Transform* parent, const Vec3& at, int capacity,
                     bool vanish, float jumpPower) {
    GameObject* go = Child(name, parent, at);
    // The flight helper goes on first, so it is already on the object when Storage is added.
    go->AddComponent<TransitResource>()->jumpPower = jumpPower;
    auto* storage = go->AddComponent<Storage>();
    storage->capacity = capacity;
    storage->vanishAfterCollect = vanish;
    return storage;
}

void PlayerBody(GameObject& go) {
    auto* body = go.AddComponent<engine::Rigidbody>();
    // Without gravity and with Y frozen, the body stays at the height it was placed at, and the
    // frozen rotation stops a collision from tipping it over.
    body->SetUseGravity(false);
    body->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
    auto* capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    // A height of 1.8 centred at 0.95 spans 0.05 to 1.85, so the capsule's lower end stays just
    // above the floor and does not scrape along it.
    capsule->SetCenter(Vec3{0.0f, 0.95f, 0.0f});
}

engine::SpritePtr SpriteNamed(const char* name) {
    return engine::SpriteLibrary::Get(name);
}

engine::RectTransform* Ui(const std::string& name, Transform* parent, const Vec2& anchor,
                          const Vec2& position, const Vec2& size) {
    engine::RectTransform* rt = engine::CreateUiObject(name, parent);
    rt->Place(anchor, position, size);
    return rt;
}

engine::Image* UiImage(const std::string& name, Transform* parent, const Vec2& anchor,
                       const Vec2& position, const Vec2& size, const char* sprite,
                       const Color& color) {
    engine::RectTransform* rt = Ui(name, parent, anchor, position, size);
    auto* image = rt->gameObject().AddComponent<engine::Image>();
    image->SetSprite(SpriteNamed(sprite));
    image->SetColor(color);
    // Rounded boxes keep their corners at any size.
    if (std::string(sprite) == "rounded_box") image->type = engine::ImageType::kSliced;
    return image;
}

engine::Text* UiText(const std::string& name, Transform* parent, const Vec2& anchor,
                     const Vec2& position, const Vec2& size, const std::string& text,
                     float fontSize, const Color& color, bool bold) {
    engine::RectTransform* rt = Ui(name, parent, anchor, position, size);
    auto* label = rt->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->SetColor(color);
    label->bold = bold;
    return label;
}

Transform* CreateScreenCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    // With the header's default parent of null, the canvas is created without a parent.
    engine::RectTransform* rect = engine::CreateUiObject(name, parent);
    auto* canvas = rect->gameObject().AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasMode::kScreen;
    canvas->sortingOrder = sortingOrder;
    return &rect->transform();
}

engine::Image* CreateFullScreenImage(const std::string& name, Transform* parent,
                                     const Color& color) {
    engine::RectTransform* rect = engine::CreateUiObject(name, parent);
    // Stretched to the parent, so no size is passed and the image follows the parent's size.
    rect->Stretch();
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Button* UiButton(const std::string& name, Transform* parent, const Vec2& anchor,
                         const Vec2& position, const Vec2& size, const std::string& label,
                         const Color& color) {
    engine::Image* box = UiImage(name, parent, anchor, position, size, "rounded_box", color);
    // The label box is 20 narrower and 10 lower than the button, which keeps words off the rounded
    // edge. The font is 42% of the height but not below kMinText: a button 200 high gets 84.
    UiText("Label", &box->transform(), {0.5f, 0.5f}, {0, 0}, {size.x - 20.0f, size.y - 10.0f},
           label, std::max(size.y * 0.42f, style::kMinText), style::kPaper)
        ->outline = style::kOutline;
    // The button comes back with no click handler attached.
    return box->gameObject().AddComponent<engine::Button>();
}

Transform* WorldCanvas(const std::string& name, Transform* parent, const Vec3& at, const Vec2& size,
                       float pitch) {
    engine::RectTransform* rt = engine::CreateUiObject(name, parent);
    // The size is in canvas pixels, and the scale of 0.01 below brings it to world units: 260 by
    // 300 becomes 2.6 by 3.
    rt->SetSizeDelta(size);
    auto* canvas = rt->gameObject().AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasMode::kWorld;
    rt->transform().SetLocalPosition(at);
    rt->transform().SetLocalScale(Vec3{0.01f});
    rt->transform().SetLocalEulerAngles(Vec3{pitch, 0.0f, 0.0f});
    return &rt->transform();
}

engine::AudioSource* Sound(GameObject& go, engine::AudioClipPtr clip) {
    auto* source = go.AddComponent<engine::AudioSource>();
    // The clip is only attached; playing it is left to the caller.
    source->SetClip(std::move(clip));
    return source;
}

}  // namespace game::content
