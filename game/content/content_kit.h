#pragma once
// Small builders of the level's objects shared by the content files: empty nodes, painted
// shapes, colliders, storages, interface elements and sounds. Each takes the new object's name
// and parent first, then where it goes, then what it looks like.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/ui/sprite.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Material;
class RectTransform;
class Text;
}  // namespace engine

namespace game {
class Storage;
}  // namespace game

namespace game::content {

// An empty object at a local position.
engine::GameObject* Child(const std::string& name, engine::Transform* parent,
                          const engine::Vec3& localPosition = engine::Vec3{0.0f});

// A lit material of that colour; a see-through colour draws after the solid ones.
std::shared_ptr<engine::Material> Paint(const engine::Color& c, const char* shader = "lit");
engine::GameObject* Shape(const std::string& name, engine::Transform* parent,
                          engine::PrimitiveType type, const engine::Vec3& localPosition,
                          const engine::Vec3& scale, const engine::Color& color);
engine::GameObject* Box(const std::string& name, engine::Transform* parent, const engine::Vec3& at,
                        const engine::Vec3& size, const engine::Color& color);
// A solid box collider of that size on the object.
void Solid(engine::GameObject& go, const engine::Vec3& size);
// A walking player's body: a rigidbody kept upright on the floor plane, moved by its velocity,
// and a capsule collider that clears the floor.
void PlayerBody(engine::GameObject& go);
// A trigger box on the object, and the component that listens to it.
template <class C>
C* Trigger(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center) {
    auto* c = go.AddComponent<engine::BoxCollider>();
    c->SetSize(size);
    c->SetCenter(center);
    c->SetIsTrigger(true);
    return go.AddComponent<C>();
}

// A storage with its flight helper, on its own object: its children are its stack points, so
// what it looks like is built beside it, not under it.
Storage* MakeStorage(const std::string& name, engine::Transform* parent, const engine::Vec3& at,
                     int capacity, bool vanish, float jumpPower = 1.0f);

engine::SpritePtr SpriteNamed(const char* name);
engine::RectTransform* Ui(const std::string& name, engine::Transform* parent,
                          const engine::Vec2& anchor, const engine::Vec2& position,
                          const engine::Vec2& size);
engine::Image* UiImage(const std::string& name, engine::Transform* parent,
                       const engine::Vec2& anchor, const engine::Vec2& position,
                       const engine::Vec2& size, const char* sprite, const engine::Color& color);
// A label at `anchor` (0..1 of the parent), `position` pixels from it, `size` big; bold unless
// asked otherwise.
engine::Text* UiText(const std::string& name, engine::Transform* parent, const engine::Vec2& anchor,
                     const engine::Vec2& position, const engine::Vec2& size,
                     const std::string& text, float fontSize, const engine::Color& color,
                     bool bold = true);
// A screen canvas object at the given sorting order.
engine::Transform* CreateScreenCanvas(const std::string& name, int sortingOrder,
                                      engine::Transform* parent = nullptr);
// An image stretched over its parent.
engine::Image* CreateFullScreenImage(const std::string& name, engine::Transform* parent,
                                     const engine::Color& color);
// A rounded button with a bold white label; the caller listens to its onClick.
engine::Button* UiButton(const std::string& name, engine::Transform* parent,
                         const engine::Vec2& anchor, const engine::Vec2& position,
                         const engine::Vec2& size, const std::string& label,
                         const engine::Color& color);
// A small world canvas tilted towards the follow camera, one canvas pixel per centimetre.
// `pitch` is how far the follow camera looks down: the label tilts the same way to face it.
engine::Transform* WorldCanvas(const std::string& name, engine::Transform* parent,
                               const engine::Vec3& at, const engine::Vec2& size, float pitch);
engine::AudioSource* Sound(engine::GameObject& go, engine::AudioClipPtr clip);

}  // namespace game::content
